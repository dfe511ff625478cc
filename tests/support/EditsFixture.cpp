/*
 * Gives edit tests a known starting point and a way to check the library against it.
 * makeDistinctLibrary builds a library in which records are told apart by their bytes and texts,
 * and sameLibrary compares two such libraries field by field until the first difference.
 * resetEditingState writes that library into the live data centre and resets the undo manager, the
 * edited flag, the tuning tab and the live tuning sends, then calls flushMessages.
 * RecordedLiveSends registers itself as the communication manager's live-send sink for its
 * lifetime and keeps each record it is handed.
 */
#include "tests/support/EditsFixture.h"

#include "app/ApplicationUndoManager.h"
#include "app/CurrentProgramData.h"
#include "app/CurrentTuneOctData.h"
#include "app/CurrentTuneScaleData.h"
#include "app/DataEditStatus.h"
#include "app/LiveTuningSends.h"
#include "app/TuningTabState.h"
#include "data/DataCenter.h"
#include "midi/MidiCommunicationManager.h"

namespace edits_test
{
namespace
{
// Tags both information texts, so records with different tags also differ in text; tag "7" gives
// "programmer 7" and "comment 7".
template <typename Record>
void setTexts(Record& record, const juce::String& tag)
{
    record.information.programmer = "programmer " + tag;
    record.information.comment = "comment " + tag;
}

// Works for any record with binary, md5 and the two information texts, programs included; it
// checks binary, then MD5, then texts, and the message names the first one that differs.
template <typename Record>
::testing::AssertionResult sameTuning(const Record& expected, const Record& actual, const juce::String& what)
{
    if (expected.binary != actual.binary)
        return ::testing::AssertionFailure() << what << ": binary differs";
    if (expected.md5 != actual.md5)
        return ::testing::AssertionFailure() << what << ": md5 " << actual.md5 << ", expected " << expected.md5;
    if (expected.information.programmer != actual.information.programmer
        || expected.information.comment != actual.information.comment)
        return ::testing::AssertionFailure() << what << ": information texts differ";
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult sameProgram(const x52718_data::ProgramData& expected,
                                       const x52718_data::ProgramData& actual, const juce::String& what)
{
    // The play-list id and search word are only compared once the shared fields match; a failure
    // from sameTuning is returned as it is.
    auto result = sameTuning(expected, actual, what);
    if (result && (expected.information.playListId != actual.information.playListId
                   || expected.information.searchWord != actual.information.searchWord))
        return ::testing::AssertionFailure() << what << ": information texts differ";
    return result;
}
} // namespace

x52718_data::LibraryData makeDistinctLibrary()
{
    x52718_data::LibraryData library;

    for (size_t p = 0; p < 200; ++p)
    {
        auto& program = library.programData[p];
        program.setProgramName("Prog " + std::to_string(p));
        // Programs p and p + 70 mark the same offset (5 and 75 both write offset 25) but with
        // different values, and byte 300 takes p ^ 0x5A, which is different for each p below 256,
        // so program 0, whose offset 20 gets 0, is still told apart.
        program.binary[20 + p % 70] = static_cast<juce::uint8>(p);
        program.binary[300] = static_cast<juce::uint8>(p ^ 0x5A);
        // The MD5 is recomputed after the bytes change, because sameTuning compares it separately
        // from the binary.
        program.updateMd5();
        setTexts(program, juce::String(p));
    }

    // The favourite slots hold programs 10, 30, 50 and so on up to 150.
    for (size_t k = 0; k < 8; ++k)
        library.favoriteData.programNumbers[k] = static_cast<int>(10 + 20 * k);

    for (size_t s = 0; s < 6; ++s)
    {
        auto& scale = library.tuneScaleData[s];
        for (size_t e = 0; e < 128; ++e)
        {
            // Each of the 128 entries is three bytes; scale 2, entry 5 gets byte 16 = 27 and byte
            // 17 = 3, the first masked to seven bits.
            scale.binary[e * 3 + 1] = static_cast<juce::uint8>((s * 11 + e) & 0x7F);
            scale.binary[e * 3 + 2] = static_cast<juce::uint8>(s + 1);
        }
        scale.updateMd5();
        setTexts(scale, "scale " + juce::String(s));

        auto& octave = library.tuneOctData[s];
        for (size_t e = 0; e < 12; ++e)
            octave.binary[e * 3 + 2] = static_cast<juce::uint8>(s * 12 + e + 1);
        octave.updateMd5();
        setTexts(octave, "octave " + juce::String(s));
    }

    // The spare records keep their constructed binaries and get only texts.
    setTexts(library.spareProgramData, "spare program");
    setTexts(library.spareTuneScaleData, "spare scale");
    setTexts(library.spareTuneOctData, "spare octave");
    return library;
}

::testing::AssertionResult sameLibrary(const x52718_data::LibraryData& expected,
                                       const x52718_data::LibraryData& actual)
{
    // Compares programs, the spare program, favourites, then each scale followed by its octave,
    // and the spare tunings last; the first failure is returned at once.
    for (size_t p = 0; p < 200; ++p)
        if (auto r = sameProgram(expected.programData[p], actual.programData[p], "program " + juce::String(p)); ! r)
            return r;
    if (auto r = sameProgram(expected.spareProgramData, actual.spareProgramData, "spare program"); ! r)
        return r;

    for (size_t k = 0; k < 8; ++k)
        if (expected.favoriteData.programNumbers[k] != actual.favoriteData.programNumbers[k])
            return ::testing::AssertionFailure() << "favourite slot " << k << " is "
                                                 << actual.favoriteData.programNumbers[k] << ", expected "
                                                 << expected.favoriteData.programNumbers[k];

    for (size_t s = 0; s < 6; ++s)
    {
        if (auto r = sameTuning(expected.tuneScaleData[s], actual.tuneScaleData[s], "scale " + juce::String(s)); ! r)
            return r;
        if (auto r = sameTuning(expected.tuneOctData[s], actual.tuneOctData[s], "octave " + juce::String(s)); ! r)
            return r;
    }
    if (auto r = sameTuning(expected.spareTuneScaleData, actual.spareTuneScaleData, "spare scale"); ! r)
        return r;
    return sameTuning(expected.spareTuneOctData, actual.spareTuneOctData, "spare octave");
}

x52718_data::LibraryData& liveLibrary()
{
    return x52718_data::DataCenter::getInstance()->libraryData;
}

bool isEdited()
{
    return application::DataEditStatus::getInstance()->isEdited();
}

application::ApplicationUndoManager& undoManager()
{
    return *application::ApplicationUndoManager::getInstance();
}

void resetEditingState()
{
    // The undo manager first, as start-up does, so that it outlives its listeners.
    auto* undoManager = application::ApplicationUndoManager::getInstance();
    undoManager->clearUndoHistory();
    // Clearing the history before writing the library leaves nothing from an earlier test to undo.
    undoManager->setMaxNumberOfStoredUnits(2000000, 20);

    // Assignment keeps the tuning texts and the spare records, so every record is copied by hand.
    const auto distinct = makeDistinctLibrary();
    auto& live = liveLibrary();
    live = distinct;
    live.spareProgramData = distinct.spareProgramData;
    // Six scale and six octave records, the same count makeDistinctLibrary fills.
    for (size_t s = 0; s < 6; ++s)
    {
        live.tuneScaleData[s].information = distinct.tuneScaleData[s].information;
        live.tuneOctData[s].information = distinct.tuneOctData[s].information;
    }
    live.spareTuneScaleData = distinct.spareTuneScaleData;
    live.spareTuneScaleData.information = distinct.spareTuneScaleData.information;
    live.spareTuneOctData = distinct.spareTuneOctData;
    live.spareTuneOctData.information = distinct.spareTuneOctData.information;

    // After the library is replaced the flag is cleared and the tuning tab hidden. Pending
    // notifications are then delivered before the test starts, and the live tuning sends are told
    // to forget what they last sent.
    application::DataEditStatus::getInstance()->setEdited(false);
    tuningTabShown = 0;
    flushMessages();
    application::LiveTuningSends::getInstance()->forgetLastSent();
}

// Only singletons that already exist are asked, so flushing creates none. After the undo manager,
// the edited flag goes next, then the program, octave and scale models.
void flushMessages()
{
    // The undo manager's change message first: it is what triggers the models.
    if (auto* undoManager = application::ApplicationUndoManager::getInstanceWithoutCreating())
        undoManager->dispatchPendingMessages();
    if (auto* status = application::DataEditStatus::getInstanceWithoutCreating())
        status->handleUpdateNowIfNeeded();
    if (auto* model = x52718_data::CurrentProgramData::getInstanceWithoutCreating())
        model->handleUpdateNowIfNeeded();
    if (auto* model = x52718_data::CurrentTuneOctData::getInstanceWithoutCreating())
        model->handleUpdateNowIfNeeded();
    if (auto* model = x52718_data::CurrentTuneScaleData::getInstanceWithoutCreating())
        model->handleUpdateNowIfNeeded();
}

RecordedLiveSends::RecordedLiveSends()
{
    // While this object lives, the manager hands live sends to it.
    x52718_midi::MidiCommunicationManager::getInstance()->setLiveSendSink(this);
}

RecordedLiveSends::~RecordedLiveSends()
{
    // The sink is cleared, not restored, so after this the manager has no sink.
    x52718_midi::MidiCommunicationManager::getInstance()->setLiveSendSink(nullptr);
}

void RecordedLiveSends::queueCurrentProgram(const x52718_data::ProgramData& program)
{
    // Keeps a copy of the bytes, the MD5 and, for programs only, the programmer text; scale and
    // octave entries leave that text empty.
    sent.push_back({ Kind::program, { program.binary.begin(), program.binary.end() }, program.md5,
                     program.information.programmer });
}

void RecordedLiveSends::queueCurrentTuneScale(const x52718_data::TuneScaleData& scale)
{
    sent.push_back({ Kind::tuneScale, { scale.binary.begin(), scale.binary.end() }, scale.md5, {} });
}

void RecordedLiveSends::queueCurrentTuneOct(const x52718_data::TuneOctData& octave)
{
    sent.push_back({ Kind::tuneOct, { octave.binary.begin(), octave.binary.end() }, octave.md5, {} });
}
} // namespace edits_test
