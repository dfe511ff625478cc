#pragma once

#include "ui/program/ProgramListItemComboBox.h"
#include "ui/program/ProgramListItemLabel.h"

// Holds the name label and the scale-set combo box of one cell, of which one is shown, and passes
// their mouse events on with itself as the source.
class ProgramListItemComponentWrapper : public juce::Component,
                                        public ProgramListItemMouseListener,
                                        public ProgramListItemMouseListenerHolder
{
public:
    enum Mode
    {
        nameLabel = 0,
        scaleSetComboBox = 1
    };

    explicit ProgramListItemComponentWrapper(int height);

    void showLabel(int height);
    void showComboBox(int height);

    void itemMouseDown(juce::Component*, const juce::MouseEvent& e) override { callItemMouseDown(this, e); }
    void itemMouseUp(juce::Component*, const juce::MouseEvent& e) override { callItemMouseUp(this, e); }
    void itemMouseDrag(juce::Component*, const juce::MouseEvent& e) override { callItemMouseDrag(this, e); }

    int row = 0;
    bool selected = false;
    int mode = nameLabel;
    ProgramListItemLabel label;
    ProgramListItemComboBox comboBox;

private:
    void showOnly(juce::Component& shown);
};
