/*
 * Fuzz target that wraps all input bytes except the first as serialized data and deserializes them
 * into one of five record types, chosen by the first byte. For the two tuning records, a
 * deserialize that reports success is also checked: the stored md5 must equal the digest
 * recomputed over the binary, and a mismatch aborts the process through require.
 */
#include "data/FavoriteData.h"
#include "data/LibraryData.h"
#include "data/ProgramData.h"
#include "data/RecordDigest.h"
#include "data/TuneOctData.h"
#include "data/TuneScaleData.h"
#include "fuzz/FuzzTargets.h"

#include <memory>

namespace
{
// Works for any record with an md5 member and a binary member that offers data() and size().
template <typename Tuning>
void requireDigestMatches(const Tuning& tuning)
{
    fuzz::require(tuning.md5 == data::RecordDigest::of(tuning.binary.data(), tuning.binary.size()),
                  "a tuning's digest does not match its binary");
}
} // namespace

// The sectioned records as the clipboard and older files carry them; the first byte picks the
// record. A record that takes the bytes keeps its digests matching its binaries.
int fuzz::sectionedRecord(const uint8_t* data, size_t size)
{
    // A zero-length input has no selector byte, and size - 1 would wrap around.
    if (size == 0)
        return 0;
    const data::SerializedData source(juce::MemoryBlock(data + 1, size - 1));
    // A first byte of 7 gives 2 and the octave record, while 4, 9 or 254 all give the library.
    switch (data[0] % 5)
    {
        case 0:
        {
            x52718_data::ProgramData program;
            program.deserialize(source);
            break;
        }
        case 1:
        {
            x52718_data::TuneScaleData scale;
            if (scale.deserialize(source))
                requireDigestMatches(scale);
            break;
        }
        case 2:
        {
            x52718_data::TuneOctData octave;
            if (octave.deserialize(source))
                requireDigestMatches(octave);
            break;
        }
        case 3:
        {
            x52718_data::FavoriteData favorites;
            favorites.deserialize(source);
            break;
        }
        default:
        {
            auto library = std::make_unique<x52718_data::LibraryData>();
            library->deserialize(source);
            break;
        }
    }
    return 0;
}
