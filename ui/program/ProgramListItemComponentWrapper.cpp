#include "ui/program/ProgramListItemComponentWrapper.h"

ProgramListItemComponentWrapper::ProgramListItemComponentWrapper(int height)
{
    label.setSize(220, height);
    comboBox.setSize(100, height);
    setSize(220, height);
    label.addItemMouseListener(this);
    comboBox.addItemMouseListener(this);
}

// The table refreshes a cell far more often than the cell changes between name and scale set.
// Taking a child out and putting it back is not free: the combo box rebuilds its text box and
// every step asks the window system whether the window is minimised. So the children change only
// when the shown one does.
void ProgramListItemComponentWrapper::showOnly(juce::Component& shown)
{
    if (getNumChildComponents() == 1 && getChildComponent(0) == &shown)
    {
        shown.setVisible(true);
        return;
    }
    removeAllChildren();
    addAndMakeVisible(shown);
}

void ProgramListItemComponentWrapper::showLabel(int height)
{
    showOnly(label);
    mode = nameLabel;
    label.setSize(220, height);
}

void ProgramListItemComponentWrapper::showComboBox(int height)
{
    showOnly(comboBox);
    mode = scaleSetComboBox;
    comboBox.setSize(170, height);
}
