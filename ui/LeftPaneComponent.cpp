/*
 * Builds the program list over the library data, attaches its own look-and-feel, and keeps its row
 * height in step with the preferences by listening to their broadcaster.
 */
#include "ui/LeftPaneComponent.h"

#include "app/PreferencesDataChangeBroadcaster.h"
#include "data/DataCenter.h"
#include "ui/DragDescription.h"
#include "ui/ProgramListRowHeight.h"

LeftPaneComponent::LeftPaneComponent()
    : view(&x52718_data::DataCenter::getInstance()->libraryData),
      controller(&x52718_data::DataCenter::getInstance()->libraryData)
{
    programList = std::make_unique<ProgramListComponent>(&view, &controller);
    addAndMakeVisible(*programList);
    // Applied once before listening starts, so the list begins with the stored row height.
    preferencesDataChanged();
    programList->setHeaderHeight(28);
    programList->setDragTags(ui::DragDescription::programListTag(), ui::DragDescription::presetDataTag());
    programList->updateBackgroundColour();
    programList->setLookAndFeel(&lookAndFeel);
    programList->setDropColours(juce::Colour(0xff730303), juce::Colour(0xdd430303));
    setSize(840, 400);
    application::PreferencesDataChangeBroadcaster::getInstance()->addListener(this);
}

LeftPaneComponent::~LeftPaneComponent()
{
    // The broadcaster is not created just to unregister from it.
    if (auto* broadcaster = application::PreferencesDataChangeBroadcaster::getInstanceWithoutCreating())
        broadcaster->removeListener(this);
    // The list drops its look-and-feel pointer before it is destroyed.
    programList->setLookAndFeel(nullptr);
    programList.reset();
}

void LeftPaneComponent::resized()
{
    programList->setBounds(getLocalBounds());
}

void LeftPaneComponent::preferencesDataChanged()
{
    // The row height is read from the preferences each time they change.
    programList->setRowHeight(ui::ProgramListRowHeight::fromPreferences());
    programList->getTable().sendLookAndFeelChange();
}
