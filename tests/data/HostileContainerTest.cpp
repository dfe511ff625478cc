/*
 * Feeds each record type thousands of damaged containers and checks two rules after every round: a
 * refused input leaves the record's observed state unchanged, and whatever happened, the record's
 * digests still match its binaries. hostileInput picks one of three kinds of damage, hammer drives
 * a single record through all rounds, and the state and digest functions passed to it decide per
 * type what is compared.
 */
#include "data/FavoriteData.h"
#include "data/LibraryData.h"
#include "data/ProgramData.h"
#include "data/RecordDigest.h"
#include "data/TuneOctData.h"
#include "data/TuneScaleData.h"
#include "tests/data/DataTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using data::SerializedData;
using namespace x52718_data;

// Clipboard bytes can be anything. Every record must refuse what it cannot read without
// touching itself, and anything it accepts must leave its digests matching its binaries.
namespace
{
// Random bytes, sometimes behind a plausible container header with the record's tag and a
// random count, and sometimes a valid container with a few bytes changed.
SerializedData hostileInput(juce::Random& random, const char* tag, const SerializedData& valid)
{
    SerializedData input;
    switch (random.nextInt(3))
    {
        case 0:
            // Up to 299 random bytes, possibly none.
            input.block.setSize(static_cast<size_t>(random.nextInt(300)));
            random.fillBitsRandomly(input.block.getData(), input.block.getSize());
            break;
        case 1:
        {
            // At least 32 bytes, so the ten header bytes written below always fit; everything
            // after them stays random.
            input.block.setSize(32 + static_cast<size_t>(random.nextInt(300)));
            random.fillBitsRandomly(input.block.getData(), input.block.getSize());
            auto* bytes = static_cast<char*>(input.block.getData());
            std::memset(bytes, 0, 8);
            std::memcpy(bytes, tag, strnlen(tag, 8));
            bytes[8] = 32;
            bytes[9] = 0;
            break;
        }
        default:
            input = valid;
            // The loop bound is drawn again on every check, so the count of changed bytes varies,
            // but at least one byte of the valid container is overwritten.
            for (int i = 0; i < 1 + random.nextInt(6); ++i)
                input.block[static_cast<size_t>(random.nextInt((int) input.block.getSize()))] = static_cast<char>(random.nextInt(256));
            break;
    }
    return input;
}

template <typename Record>
void hammer(const char* tag, const std::function<std::string(const Record&)>& state,
            const std::function<bool(const Record&)>& digestsMatch, int rounds)
{
    // A fixed seed gives every run the same inputs, so a failing round number can be reproduced.
    juce::Random random(4242);
    auto record = std::make_unique<Record>();
    // The valid container is the serialization of a default record, taken once before the rounds.
    const auto valid = record->serialize();
    data_test::StdoutCapture quiet; // spare-record messages
    for (int round = 0; round < rounds; ++round)
    {
        // The same record carries on between rounds, so an accepted input becomes the state later
        // refusals must keep.
        const auto before = state(*record);
        if (! record->deserialize(hostileInput(random, tag, valid)))
        {
            ASSERT_EQ(state(*record), before) << round;
        }
        ASSERT_TRUE(digestsMatch(*record)) << round;
    }
    // Reading the capture ends it; the printed text is discarded.
    quiet.text();
}

template <typename Record>
std::string binaryState(const Record& r)
{
    // A binary record's state: its bytes in hex, its digest and both information texts.
    return data_test::hexOf(juce::MemoryBlock(r.binary.data(), r.binary.size())) + r.md5.toStdString()
         + r.information.programmer.toStdString() + "|" + r.information.comment.toStdString();
}

template <typename Record>
bool digestMatches(const Record& r)
{
    // The stored md5 must equal RecordDigest computed over the current binary bytes.
    return r.md5 == data::RecordDigest::of(r.binary.data(), r.binary.size());
}
} // namespace

TEST(HostileContainers, EveryRecordRefusesWithoutChangeOrCrash)
{
    hammer<ProgramData>("svtnProg", binaryState<ProgramData>, digestMatches<ProgramData>, 3000);
    hammer<TuneScaleData>("kltvTunS", binaryState<TuneScaleData>, digestMatches<TuneScaleData>, 3000);
    hammer<TuneOctData>("kltvTunO", binaryState<TuneOctData>, digestMatches<TuneOctData>, 3000);
    hammer<FavoriteData>(
        "svtnFavS",
        [](const FavoriteData& f) {
            std::string s;
            for (auto n : f.programNumbers)
                s += std::to_string(n) + ",";
            return s;
        },
        [](const FavoriteData&) { return true; }, 3000);
    hammer<LibraryData>(
        "svtnLibD",
        [](const LibraryData& l) {
            std::string s;
            for (const auto& p : l.programData)
                s += p.md5.toStdString();
            for (const auto& t : l.tuneScaleData)
                s += t.md5.toStdString();
            for (const auto& t : l.tuneOctData)
                s += t.md5.toStdString();
            return s;
        },
        [](const LibraryData& l) {
            for (const auto& p : l.programData)
                if (! digestMatches(p))
                    return false;
            for (const auto& t : l.tuneScaleData)
                if (! digestMatches(t))
                    return false;
            return true;
        },
        60);
}
