#include "ui/program/LeftPaneComponent.h"

#include "app/PreferencesDataChangeBroadcaster.h"
#include "data/DataCenter.h"
#include "ui/program/DragDescription.h"
#include "ui/program/ProgramListRowHeight.h"

LeftPaneComponent::LeftPaneComponent()
    : view(&x52718_data::DataCenter::getInstance()->libraryData),
      controller(&x52718_data::DataCenter::getInstance()->libraryData)
{
    programList = std::make_unique<ProgramListComponent>(&view, &controller);
    addAndMakeVisible(*programList);
    // The look-and-feel set below reaches every cell, so the height needs no notice of its own.
    applyRowHeightPreference();
    programList->setHeaderHeight(28);
    programList->setDragTags(ui::DragDescription::programListTag(), ui::DragDescription::presetDataTag());
    programList->updateBackgroundColour();
    programList->setLookAndFeel(&lookAndFeel);
    programList->setDropColours(juce::Colour(0xff730303), juce::Colour(0xdd430303));
    // Sized by its parent only, so that the table is laid out once, at its place.
    application::PreferencesDataChangeBroadcaster::getInstance()->addListener(this);
}

LeftPaneComponent::~LeftPaneComponent()
{
    if (auto* broadcaster = application::PreferencesDataChangeBroadcaster::getInstanceWithoutCreating())
        broadcaster->removeListener(this);
    programList->setLookAndFeel(nullptr);
    programList.reset();
}

void LeftPaneComponent::resized()
{
    programList->setBounds(getLocalBounds());
}

void LeftPaneComponent::preferencesDataChanged()
{
    // Other preferences leave the table alone.
    if (applyRowHeightPreference())
        programList->getTable().sendLookAndFeelChange();
}

bool LeftPaneComponent::applyRowHeightPreference()
{
    // The stored value, not the clamped row height, is compared: the list fonts are sized from
    // the stored value.
    const auto stored = ui::ProgramListRowHeight::storedValue();
    if (appliedHeightPreference == stored)
        return false;
    appliedHeightPreference = stored;
    programList->setRowHeight(ui::ProgramListRowHeight::clamp(stored));
    return true;
}
