/*
 * Maps a key of the shown octave page to one entry of the edit buffer picked by currentTuningSlot:
 * the page base is added in scale mode and ignored in octave mode, the index is checked against 12
 * or 128 entries, and the entry sits at three bytes per index. Negative-cent flags live apart from
 * the buffer, in the current octave or scale data singleton. Live writes only mark the copy
 * changed, while a commit records it through storePastedBuffer. So selectTuningSlot must run
 * before the writes, since every address depends on the slot it stores.
 */
#include "tuning/TuningEditOperations.h"

#include "app/CurrentTuneOctData.h"
#include "app/CurrentTuneScaleData.h"
#include "app/LiveTuningSends.h"
#include "app/TuningState.h"
#include "app/TuningTabState.h"
#include "data/DataCenter.h"
#include "midi/MidiCommunicationManager.h"
#include "tuning/TuningEntry.h"

namespace TuningEditor
{
bool TuningEditOperations::editedFlag = false;
bool TuningEditOperations::workingCopyChanged = false;

namespace
{
int entryIndex(int pageBase, int key)
{
    // Example: pageBase 36 and key 5 give scale entry 41, but octave entry 5.
    return TuningEditOperations::isOctaveMode() ? key : pageBase + key;
}

bool exists(int index)
{
    // Negative indices fail as well, so a bad key gives a null entry rather than a write outside
    // the buffer.
    const int count = TuningEditOperations::isOctaveMode() ? 12 : 128;
    return index >= 0 && index < count;
}

x52718_data::LibraryData& library()
{
    return x52718_data::DataCenter::getInstance()->libraryData;
}
} // namespace

bool TuningEditOperations::isOctaveMode() noexcept
{
    return isOctaveSlot(currentTuningSlot);
}

juce::uint8* TuningEditOperations::workingEntry(int pageBase, int key)
{
    const int index = entryIndex(pageBase, key);
    if (! exists(index))
        return nullptr;
    // Entry 41 starts at byte 123 of the scale buffer.
    return isOctaveMode() ? tuneOctEditBuffer.data() + 3 * index : tuneScaleEditBuffer.data() + 3 * index;
}

juce::uint8* TuningEditOperations::negativeCentFlag(int pageBase, int key)
{
    const int index = entryIndex(pageBase, key);
    if (! exists(index))
        return nullptr;
    return isOctaveMode() ? &x52718_data::CurrentTuneOctData::getInstance()->negativeCent[(size_t) index]
                          : &x52718_data::CurrentTuneScaleData::getInstance()->negativeCent[(size_t) index];
}

void TuningEditOperations::setTuningCent(int cent, int pageBase, int key)
{
    auto* entry = workingEntry(pageBase, key);
    if (entry == nullptr)
        return;

    *negativeCentFlag(pageBase, key) = TuningEntry::writeCent(entry, cent) ? 1 : 0;
    // While this is set, the next commitCurrentTuning records the copy instead of sending the
    // library slot.
    workingCopyChanged = true;
}

void TuningEditOperations::setTuningNote(int note, int pageBase, int key)
{
    // Set before the range check, so a write that lands past entry 127 still counts as an edit.
    editedFlag = true;
    auto* entry = workingEntry(pageBase, key);
    if (entry == nullptr)
        return;

    // The key's existing flag decides whether the stored note byte is one below the shown note.
    TuningEntry::writeNote(entry, note, *negativeCentFlag(pageBase, key) != 0, isOctaveMode());
    workingCopyChanged = true;
}

void TuningEditOperations::commitTuningNote(int note, int pageBase, int key)
{
    editedFlag = true;
    auto* entry = workingEntry(pageBase, key);
    if (entry == nullptr)
        return;

    TuningEntry::writeNote(entry, note, *negativeCentFlag(pageBase, key) != 0, isOctaveMode());
    recordWorkingCopy();
}

void TuningEditOperations::recordWorkingCopy()
{
    if (isOctaveMode())
        x52718_data::CurrentTuneOctData::storePastedBuffer();
    else
        x52718_data::CurrentTuneScaleData::storePastedBuffer();
    workingCopyChanged = false;
}

void TuningEditOperations::commitCurrentTuning()
{
    // Returns with workingCopyChanged untouched, so a later call still records the pending
    // changes.
    if (x52718_midi::MidiCommunicationManager::getInstance()->busy)
        return;

    if (workingCopyChanged)
    {
        recordWorkingCopy();
        return;
    }

    // Without a change, the library's slot is only sent while the tuning tab is shown.
    if (tuningTabShown != 1)
        return;

    auto* sends = application::LiveTuningSends::getInstance();
    if (isOctaveMode())
        sends->sendOctave(library().getTuneOctData(octaveSlotOf(currentTuningSlot)));
    else
        sends->sendScale(library().getTuneScaleData(scaleSlotOf(currentTuningSlot)));
}

void TuningEditOperations::selectTuningSlot(int slot)
{
    // Stored first, because isOctaveMode and every later entry address read this value.
    currentTuningSlot = static_cast<juce::uint8>(slot);
    if (isOctaveSlot(slot))
        x52718_data::CurrentTuneOctData::getInstance()->selectUserOctave(slot);
    else
        x52718_data::CurrentTuneScaleData::getInstance()->selectUserScale(scaleSlotOf(slot));
    workingCopyChanged = false;
}

void TuningEditOperations::restoreEntryFromLibrary(int pageBase, int key)
{
    auto* entry = workingEntry(pageBase, key);
    if (entry == nullptr)
        return;

    const int index = entryIndex(pageBase, key);
    const juce::uint8* stored = isOctaveMode()
                                    ? library().getTuneOctData(octaveSlotOf(currentTuningSlot)).binary.data() + 3 * index
                                    : library().getTuneScaleData(scaleSlotOf(currentTuningSlot)).binary.data() + 3 * index;
    // Each byte keeps its low 7 bits, and the flag is derived again from the restored fraction.
    for (int i = 0; i < 3; ++i)
        entry[i] = stored[i] & 0x7F;
    *negativeCentFlag(pageBase, key) = TuningEntry::read(entry, isOctaveMode()).negativeCent ? 1 : 0;
    // This clears the change marker for the whole copy, not only for this key.
    workingCopyChanged = false;
}
} // namespace TuningEditor
