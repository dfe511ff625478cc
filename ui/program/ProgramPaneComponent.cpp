/*
 * Creates and owns the two panes and lays them out on each resize. Commands go on to the menu
 * manager's command target, and file-drop checks and opening go to FileDropHandler with this
 * component.
 */
#include "ui/program/ProgramPaneComponent.h"

#include "menu/ApplicationMenuManager.h"
#include "ui/window/FileDropHandler.h"

ProgramPaneComponent::ProgramPaneComponent()
{
    rightPane = std::make_unique<RightPaneComponent>();
    addAndMakeVisible(*rightPane);
    leftPane = std::make_unique<LeftPaneComponent>();
    addAndMakeVisible(*leftPane);
    // Sized by its tab only, so that the program table is laid out once, at its place.
}

ProgramPaneComponent::~ProgramPaneComponent()
{
    // Releasing the panes explicitly destroys the right pane before the left, the reverse of the
    // order that member destruction would use.
    rightPane.reset();
    leftPane.reset();
}

void ProgramPaneComponent::resized()
{
    // For a height of 600, the right pane takes y 412 to 600 and the left pane takes 0 to 412.
    rightPane->setBounds(0, getHeight() - stripHeight, getWidth(), stripHeight);
    leftPane->setBounds(0, 0, getWidth(), getHeight() - stripHeight);
}

juce::ApplicationCommandTarget* ProgramPaneComponent::getNextCommandTarget()
{
    return &x52718_menu::ApplicationMenuManager::getInstance()->getCommandTarget();
}

bool ProgramPaneComponent::isInterestedInFileDrag(const juce::StringArray& files)
{
    return ui::FileDropHandler::isInterestedInDroppedFiles(*this, files);
}

void ProgramPaneComponent::filesDropped(const juce::StringArray& files, int, int)
{
    ui::FileDropHandler::openDroppedFiles(*this, files);
}
