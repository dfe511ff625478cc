#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// A program of a preset library in the preset window's tree. Selecting it makes the program the
// current one and sends it to the instrument's edit buffer; dragging it (with the other selected
// programs) offers the programs to the program list. Holds only the two indices.
class PresetDataItem : public juce::TreeViewItem
{
public:
    PresetDataItem(int presetIndexToShow, int programIndexToShow);

    bool mightContainSubItems() override;
    juce::String getUniqueName() const override;
    int getItemHeight() const override;
    bool canBeSelected() const override;
    void paintItem(juce::Graphics&, int width, int height) override;
    void itemSelectionChanged(bool isNowSelected) override;
    juce::var getDragSourceDescription() override;

    // "[005] Name": the number from 1 and the program's name (bytes 4 to 19, ending at the first
    // byte that is 0 or beyond 7-bit ASCII).
    static juce::String textOf(int programIndex, const juce::uint8* binary, size_t size);

    const int presetIndex;
    const int programIndex;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(PresetDataItem)
};
