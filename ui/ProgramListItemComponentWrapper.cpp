/*
 * Holds a label and a combo box for one list cell and shows one of them at a time. Both forward
 * their mouse events to this wrapper, and mode records which of them is shown.
 */
#include "ui/ProgramListItemComponentWrapper.h"

ProgramListItemComponentWrapper::ProgramListItemComponentWrapper(int height)
{
    label.setSize(220, height);
    comboBox.setSize(100, height);
    setSize(220, height);
    label.addItemMouseListener(this);
    comboBox.addItemMouseListener(this);
}

void ProgramListItemComponentWrapper::showLabel(int height)
{
    removeAllChildren();
    addAndMakeVisible(label);
    mode = nameLabel;
    label.setSize(220, height);
}

void ProgramListItemComponentWrapper::showComboBox(int height)
{
    removeAllChildren();
    addAndMakeVisible(comboBox);
    mode = scaleSetComboBox;
    comboBox.setSize(170, height);
}
