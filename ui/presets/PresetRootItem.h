#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// A preset library's node in the preset window's tree. Selecting it marks the library for the
// Delete Preset File command; it holds only the library's index and re-reads the library when
// painted.
class PresetRootItem : public juce::TreeViewItem
{
public:
    explicit PresetRootItem(int presetIndexToShow);

    bool mightContainSubItems() override;
    juce::String getUniqueName() const override;
    int getItemHeight() const override;
    bool canBeSelected() const override;
    void paintItem(juce::Graphics&, int width, int height) override;
    void itemSelectionChanged(bool isNowSelected) override;

    const int presetIndex;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(PresetRootItem)
};
