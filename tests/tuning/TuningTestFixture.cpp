/*
 * Test support shared by the tuning tests. `SetUp` puts every shared singleton these tests touch
 * back to a known start: the undo history, all six scale and octave library records, the tab, page
 * and slot state, the busy flag, the edit status and the last-sent tuning. The entry helpers read
 * and write three bytes per key, either in library records or in the edit buffer of the selected
 * slot. `RecordedTuningSends` registers itself as the communication manager's live-send sink for
 * as long as it exists and keeps copies of every scale and octave it receives.
 */
#include "tests/tuning/TuningTestFixture.h"

#include "app/ApplicationUndoManager.h"
#include "app/CurrentTuneOctData.h"
#include "app/CurrentTuneScaleData.h"
#include "app/DataChangeBroadcaster.h"
#include "app/DataEditStatus.h"
#include "app/LiveTuningSends.h"
#include "app/TuningState.h"
#include "app/TuningTabState.h"
#include "data/DataCenter.h"
#include "midi/MidiCommunicationManager.h"
#include "tuning/TuningEditOperations.h"

namespace tuning_test
{
RecordedTuningSends::RecordedTuningSends()
{
    // The destructor clears the sink again, so the manager keeps no pointer to a recorder that has
    // been destroyed.
    x52718_midi::MidiCommunicationManager::getInstance()->setLiveSendSink(this);
}

RecordedTuningSends::~RecordedTuningSends()
{
    x52718_midi::MidiCommunicationManager::getInstance()->setLiveSendSink(nullptr);
}

void RecordedTuningSends::queueCurrentTuneScale(const x52718_data::TuneScaleData& scale)
{
    // The bytes are copied, so later edits to the library leave the recorded sends unchanged.
    scales.emplace_back(scale.binary.begin(), scale.binary.end());
}

void RecordedTuningSends::queueCurrentTuneOct(const x52718_data::TuneOctData& octave)
{
    octaves.emplace_back(octave.binary.begin(), octave.binary.end());
}

void TuningFixture::SetUp()
{
    auto* undoManager = application::ApplicationUndoManager::getInstance();
    undoManager->clearUndoHistory();
    // A large limit keeps every step of a test in the history.
    undoManager->setMaxNumberOfStoredUnits(2000000, 20);

    for (size_t s = 0; s < 6; ++s)
    {
        library().tuneScaleData[s] = x52718_data::TuneScaleData();
        library().tuneOctData[s] = x52718_data::TuneOctData();
    }

    tuningTabShown = 0;
    currentOctavePage = 5;
    x52718_midi::MidiCommunicationManager::getInstance()->busy = false;
    TuningEditor::TuningEditOperations::editedFlag = false;
    // Selecting a slot loads the working copy from the freshly reset library. This comes after the
    // edited flag is cleared and before the edit status is reset.
    TuningEditor::TuningEditOperations::selectTuningSlot(6);
    application::DataEditStatus::getInstance()->setEdited(false);
    // Delivers the notices raised by the reset now, so they cannot reach the test's own checks.
    // Forgetting the last sent tuning afterwards means no reset counts as something already sent.
    flushMessages();
    application::LiveTuningSends::getInstance()->forgetLastSent();
}

void TuningFixture::TearDown()
{
    tuningTabShown = 0;
    x52718_midi::MidiCommunicationManager::getInstance()->busy = false;
    flushMessages();
}

x52718_data::LibraryData& TuningFixture::library()
{
    return x52718_data::DataCenter::getInstance()->libraryData;
}

Entry TuningFixture::libraryScaleEntry(int scale, int index)
{
    const auto& b = library().getTuneScaleData(scale).binary;
    return { b[(size_t) index * 3], b[(size_t) index * 3 + 1], b[(size_t) index * 3 + 2] };
}

Entry TuningFixture::libraryOctaveEntry(int octave, int index)
{
    const auto& b = library().getTuneOctData(octave).binary;
    return { b[(size_t) index * 3], b[(size_t) index * 3 + 1], b[(size_t) index * 3 + 2] };
}

Entry TuningFixture::workingEntry(int index)
{
    // Slots below 6 edit an octave, and the others edit a scale.
    const juce::uint8* b = currentTuningSlot < 6 ? tuneOctEditBuffer.data() : tuneScaleEditBuffer.data();
    return { b[index * 3], b[index * 3 + 1], b[index * 3 + 2] };
}

void TuningFixture::setLibraryScaleEntry(int scale, int index, Entry entry)
{
    auto& record = library().getTuneScaleData(scale);
    std::copy(entry.begin(), entry.end(), record.binary.begin() + index * 3);
    // The checksum is recomputed after the write so the record's digest matches its new bytes.
    record.updateMd5();
}

void TuningFixture::setLibraryOctaveEntry(int octave, int index, Entry entry)
{
    auto& record = library().getTuneOctData(octave);
    std::copy(entry.begin(), entry.end(), record.binary.begin() + index * 3);
    record.updateMd5();
}

void TuningFixture::flushMessages()
{
    // The undo change message goes first, then the library notice, then the current octave and
    // scale notices.
    application::ApplicationUndoManager::getInstance()->dispatchPendingMessages();
    data::DataChangeBroadcaster::getInstance()->handleUpdateNowIfNeeded();
    x52718_data::CurrentTuneOctData::getInstance()->handleUpdateNowIfNeeded();
    x52718_data::CurrentTuneScaleData::getInstance()->handleUpdateNowIfNeeded();
}

juce::StringArray TuningFixture::undoNames()
{
    return application::ApplicationUndoManager::getInstance()->getUndoDescriptions();
}
} // namespace tuning_test
