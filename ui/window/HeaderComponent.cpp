/*
 * Builds the strip's program display and, from the headerButtons table, four picture buttons that
 * each fire their command through the application's command manager. The strip paints the logo for
 * the device's shade, a black screen behind the display and the frame picture. It listens to the
 * current program and to data changes, and both update the display. The destructor unregisters
 * only from instances that still exist, so shutdown rebuilds neither.
 */
#include "ui/window/HeaderComponent.h"

#include "app/CurrentProgramData.h"
#include "app/DataChangeBroadcaster.h"
#include "menu/ApplicationMenuManager.h"
#include "menu/CommandIds.h"
#include "resources/Artwork.h"
#include "ui/window/DefaultLookAndFeel.h"
#include "ui/window/FontLibrary.h"
#include "ui/program/ProgramDisplayName.h"

namespace
{
struct HeaderButton
{
    const char* caption;
    juce::CommandID command;
    juce::Rectangle<int> bounds;
};

// Each entry's position is the index into buttons and getButton, so 0 is "Write ALL". The PROG
// buttons sit at x 566 and the ALL buttons at x 658, with Write on the top row (y 7) and Receive
// below it (y 37).
const HeaderButton headerButtons[] = {
    { "Write ALL", x52718_menu::CommandIds::midiWriteLibrary, { 658, 7, 80, 24 } },
    { "Write PROG", x52718_menu::CommandIds::midiWriteProgram, { 566, 7, 80, 24 } },
    { "Receive PROG", x52718_menu::CommandIds::midiReceiveProgram, { 566, 37, 80, 24 } },
    { "Receive ALL", x52718_menu::CommandIds::midiReceiveLibrary, { 658, 37, 80, 24 } },
};

// These bounds replace the 200 by 40 size the constructor gives the display first.
const juce::Rectangle<int> displayBounds { 304, 14, 204, 40 };
} // namespace

HeaderComponent::HeaderComponent()
    : buttonNormalPicture(artwork::getImage("Header/ButtonNormal")),
      buttonPressedPicture(artwork::getImage("Header/ButtonPressed")),
      framePicture(artwork::getImage("Header/DisplayFrame"))
{
    programDisplay = std::make_unique<ProgramNameDisplayComponent>();
    programDisplay->setSize(200, 40);
    programDisplay->setText({}, {});
    programDisplay->setName("new component");
    addAndMakeVisible(*programDisplay);
    programDisplay->setBounds(displayBounds);

    auto* fonts = ui::FontLibrary::getInstance();
    auto& commandManager = x52718_menu::ApplicationMenuManager::getInstance()->commandManager;
    for (size_t i = 0; i < buttons.size(); ++i)
    {
        auto button = std::make_unique<ui::ImageTextButton>(juce::String());
        addAndMakeVisible(*button);
        // The table holds the untranslated caption; it is translated once, here.
        button->setButtonText(juce::translate(headerButtons[i].caption));
        // The hover and pressed states get a faint light overlay, and an alpha threshold of 0
        // makes the whole bounds clickable, transparent corners included.
        button->setImages(false, true, true, buttonNormalPicture, 1.0f, {}, {}, 1.0f, juce::Colour(0x25e4e4e4),
                          buttonPressedPicture, 1.0f, juce::Colour(0x25e4e4e4), 0.0f);
        button->setCaptionFont(fonts->getFont("HeaderModeButton"));
        button->setCaptionColour(juce::Colours::white);
        // False: the command adds no tooltip to the button.
        button->setCommandToTrigger(&commandManager, headerButtons[i].command, false);
        buttons[i] = std::move(button);
    }

    setSize(840, 400);
    x52718_data::CurrentProgramData::getInstance()->addListener(this);
    data::DataChangeBroadcaster::getInstance()->addListener(this);
    updateProgramDisplay();
}

HeaderComponent::~HeaderComponent()
{
    if (auto* current = x52718_data::CurrentProgramData::getInstanceWithoutCreating())
        current->removeListener(this);
    if (auto* broadcaster = data::DataChangeBroadcaster::getInstanceWithoutCreating())
        broadcaster->removeListener(this);
}

void HeaderComponent::paint(juce::Graphics& g)
{
    g.setColour(juce::Colours::black);
    if (auto* logo = x52718_ui::DefaultLookAndFeel::isDarkDevice() ? darkLogo.get() : standardLogo.get())
        logo->drawWithin(g, { 20.0f, 8.0f, 240.0f, 52.0f }, juce::RectanglePlacement::centred, 1.0f);

    // The display's screen, a little larger than the display itself.
    g.fillRect(programDisplay->getX() - 4, programDisplay->getY() - 2, 212, 42);
    if (framePicture.isValid())
        g.drawImage(framePicture, { 274.0f, 8.0f, 264.0f, 52.0f });
}

void HeaderComponent::resized()
{
    for (size_t i = 0; i < buttons.size(); ++i)
        buttons[i]->setBounds(headerButtons[i].bounds);
}

void HeaderComponent::updateProgramDisplay()
{
    auto* current = x52718_data::CurrentProgramData::getInstance();
    if (current->source == x52718_data::CurrentProgramData::nothing)
    {
        programDisplay->setText("Prog ---", "----------------");
        return;
    }
    const auto& program = current->getProgramData();
    const juce::String kind = current->source == x52718_data::CurrentProgramData::presetProgram ? "Preset" : "Prog";
    // programIndex counts from 0, so index 0 shows "Prog 001" and a preset at index 9 shows
    // "Preset 010".
    programDisplay->setText(kind + juce::String::formatted(" %03d", current->programIndex + 1), ui::programDisplayName(program));
}
