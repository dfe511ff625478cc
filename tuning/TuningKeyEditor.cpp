/*
 * Turns the box events of one key into writes on the working tuning entry of the current octave
 * page, through TuningEditOperations. Each note box and each cent box has its own Start record.
 * editStarted fills it with the box value and the entry's fraction bytes and negative-cent flag,
 * valueChanged reads it back during a note edit, and editEnded compares against it and clears it,
 * so one edit is expected to make the three calls in that order.
 */
#include "tuning/TuningKeyEditor.h"

#include "app/TuningState.h"
#include "tuning/TuningEditOperations.h"
#include "tuning/TuningEntry.h"

namespace TuningEditor
{
int TuningKeyEditor::pageBase() noexcept
{
    // Page 2 gives 24; every TuningEditOperations call takes this base together with the key.
    return currentOctavePage * 12;
}

bool TuningKeyEditor::onLowestNoteWithNegativeCent(int note, int cent) noexcept
{
    return note == TuningEntry::lowestNote(TuningEditOperations::isOctaveMode()) && cent < 0;
}

TuningKeyEditor::Start& TuningKeyEditor::startOf(Box box, int key)
{
    // Note boxes use slots 0 to 11 and cent boxes 12 to 23; a key outside 0..11 is clamped, so key
    // 14 of a cent box lands on slot 23.
    return starts[(size_t) ((box == Box::note ? 0 : 12) + juce::jlimit(0, 11, key))];
}

void TuningKeyEditor::captureEntry(Start& start, int key)
{
    // The record counts as captured even when there is no working entry; its fraction fields then
    // keep what an earlier edit left.
    start.valid = true;
    if (const auto* entry = TuningEditOperations::workingEntry(pageBase(), key))
    {
        start.fractionHigh = entry[1];
        start.fractionLow = entry[2];
        start.negativeCent = *TuningEditOperations::negativeCentFlag(pageBase(), key);
    }
}

void TuningKeyEditor::editStarted(Box box, int key, int boxValue)
{
    auto& start = startOf(box, key);
    captureEntry(start, key);
    start.value = boxValue;
}

void TuningKeyEditor::valueChanged(Box box, int key, int note, int cent)
{
    const int base = pageBase();

    if (box == Box::cent)
    {
        TuningEditOperations::setTuningCent(onLowestNoteWithNegativeCent(note, cent) ? 0 : cent, base, key);
    }
    else if (onLowestNoteWithNegativeCent(note, cent))
    {
        TuningEditOperations::setTuningCent(0, base, key);
    }
    else if (auto* entry = TuningEditOperations::workingEntry(base, key))
    {
        auto& start = startOf(box, key);
        // An edit whose start was never announced captures the entry now, so the note change still
        // has a fraction to keep.
        if (! start.valid)
            captureEntry(start, key);
        entry[1] = start.fractionHigh;
        entry[2] = start.fractionLow;
        *TuningEditOperations::negativeCentFlag(base, key) = start.negativeCent;
    }

    // The note is written on every path, the cent box path included.
    TuningEditOperations::setTuningNote(note, base, key);
}

bool TuningKeyEditor::editEnded(Box box, int key, int note, int cent, int boxValue)
{
    auto& start = startOf(box, key);
    const bool unchanged = start.valid && start.value == boxValue;
    start.valid = false;
    const int base = pageBase();

    if (unchanged)
    {
        // Back at its starting value, the key takes the library's entry again, which drops the
        // writes valueChanged made.
        TuningEditOperations::restoreEntryFromLibrary(base, key);
    }
    else
    {
        if (onLowestNoteWithNegativeCent(note, cent))
            TuningEditOperations::setTuningCent(0, base, key);
        else if (box == Box::cent)
            TuningEditOperations::setTuningCent(cent, base, key);
        TuningEditOperations::commitTuningNote(note, base, key);
    }

    // editedFlag is consumed here, so only the first editEnded after a note write answers true.
    if (! TuningEditOperations::editedFlag)
        return false;
    TuningEditOperations::editedFlag = false;
    return true;
}
} // namespace TuningEditor
