#pragma once

#include <juce_core/juce_core.h>

#include <array>

namespace TuningEditor
{
// What the 24 boxes of the tuning editor do to the edited tuning. A box's value change writes
// the key's shown note and cent into the working copy at once and sends nothing; the end of the
// edit records the edit buffer as one undoable step, whose store sends it, unless the box is back
// at the value it had when the edit began, in which case the key is put back as the library holds
// it. So the instrument only ever hears what the library or an undo step holds.
//
// A negative cent value cannot sit on the lowest note (there is no note below to carry it), so
// it is written as 0 there. A note change keeps the key's fraction as it was when the edit
// began, except while the note stands at the lowest note with a negative cent.
class TuningKeyEditor
{
public:
    enum class Box
    {
        note,
        cent
    };

    // An edit (press, wheel step, typed entry) of a box of key 0 to 11 begins at boxValue.
    void editStarted(Box box, int key, int boxValue);

    // The user changed a box; note and cent are the key's two box values now.
    void valueChanged(Box box, int key, int note, int cent);

    // The edit ended with the box at boxValue. Answers whether the page must be refreshed
    // (some note write happened since the last edit ended).
    bool editEnded(Box box, int key, int note, int cent, int boxValue);

private:
    struct Start
    {
        bool valid = false;
        int value = 0;
        juce::uint8 fractionHigh = 0;
        juce::uint8 fractionLow = 0;
        juce::uint8 negativeCent = 0;
    };

    static int pageBase() noexcept;
    static bool onLowestNoteWithNegativeCent(int note, int cent) noexcept;
    Start& startOf(Box box, int key);
    void captureEntry(Start& start, int key);

    std::array<Start, 24> starts {};
};
} // namespace TuningEditor
