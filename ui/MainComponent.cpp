/*
 * Hosts the two-tab main view below a header strip, paints a background chosen by the connected
 * device's member code, and opens library, program or preset files dropped on it. paint reads the
 * member code on every call and recolours the tabs only when it differs from the code last
 * painted. Drops are refused while a modal dialog is open, and only the first file with a known
 * extension is handled.
 */
#include "ui/MainComponent.h"

#include "app/FileOperations.h"
#include "app/ModalDialogState.h"
#include "menu/ApplicationMenuManager.h"
#include "midi/MidiDeviceManager.h"

#if SVTN_HAS_BINARY_DATA
#include "SvtnBinaryData.h"
#endif

namespace
{
enum class DroppedKind
{
    none,
    library,
    program,
    presetLibrary
};

// The kind depends on the extension alone, ignoring case: "Bank.SVTNLIB" counts as a library.
DroppedKind kindOf(const juce::File& file)
{
    const auto extension = file.getFileExtension();
    if (extension.equalsIgnoreCase(".svtnlib"))
        return DroppedKind::library;
    if (extension.equalsIgnoreCase(".svtnprog"))
        return DroppedKind::program;
    if (extension.equalsIgnoreCase(".svtnpreset"))
        return DroppedKind::presetLibrary;
    return DroppedKind::none;
}

juce::File absoluteFile(const juce::String& path)
{
    // A relative path is resolved against the working directory; an absolute one stands as given.
    return juce::File::getCurrentWorkingDirectory().getChildFile(path);
}

constexpr int darkMemberCode = 8;
const juce::Colour darkTabColour { 0xff222222 };
} // namespace

MainComponent::MainComponent()
{
    tabs = std::make_unique<ui::CustomTabbedComponent>(juce::TabbedButtonBar::TabsAtTop);
    addAndMakeVisible(*tabs);
    tabs->setTabBarDepth(tabBarDepth);

    // The panes are added to the tabs as their pages are built.
    tabs->addTab(juce::translate("PROGRAM"), juce::Colours::lightgrey, nullptr, true);
    tabs->addTab(juce::translate("MICROTUNING"), juce::Colours::lightgrey, nullptr, true);
    tabs->setCurrentTabIndex(0, true);

#if SVTN_HAS_BINARY_DATA
    // Without built-in binary data both backgrounds stay null and paint draws no picture.
    standardBackground = juce::Drawable::createFromImageData(SvtnBinaryData::MainBackground_png,
                                                             (size_t) SvtnBinaryData::MainBackground_pngSize);
    darkBackground = juce::Drawable::createFromImageData(SvtnBinaryData::MainBackgroundDark_png,
                                                         (size_t) SvtnBinaryData::MainBackgroundDark_pngSize);
#endif

    auto& bar = tabs->getTabbedButtonBar();
    for (int index = 0; index < 2; ++index)
        if (auto* button = bar.getTabButton(index))
            button->setLookAndFeel(&tabLookAndFeel);

    setSize(840, 520);
}

MainComponent::~MainComponent()
{
    // Each button drops its look-and-feel pointer before the tab component is destroyed.
    auto& bar = tabs->getTabbedButtonBar();
    for (int index = 0; index < bar.getNumTabs(); ++index)
        if (auto* button = bar.getTabButton(index))
            button->setLookAndFeel(nullptr);
    tabs.reset();
}

void MainComponent::paint(juce::Graphics& g)
{
    const auto* devices = midi::MidiDeviceManager::getInstanceWithoutCreating();
    // -1 stands for no device manager yet, so the standard scheme applies until one exists.
    const int memberCode = devices != nullptr ? devices->getMemberCode() : -1;
    if (memberCode != lastPaintedMemberCode)
    {
        lastPaintedMemberCode = memberCode;
        applyMemberCode(memberCode);
    }

    // Member code 8 picks the dark picture; any other code, -1 included, picks the standard one.
    if (auto* background = memberCode == darkMemberCode ? darkBackground.get() : standardBackground.get())
        background->drawWithin(g, getLocalBounds().toFloat(), juce::RectanglePlacement::stretchToFit, 1.0f);
}

void MainComponent::applyMemberCode(int memberCode)
{
    const auto colour = memberCode == darkMemberCode ? darkTabColour : juce::Colours::lightgrey;
    for (int index = 0; index < 2 && index < tabs->getNumTabs(); ++index)
        if (tabs->getTabBackgroundColour(index) != colour)
            tabs->setTabBackgroundColour(index, colour); // repaints the bar, and the page when current
}

void MainComponent::resized()
{
    // The tab component keeps the full height: its pages are laid out against it and its lowest
    // part is clipped by this component's edge.
    tabs->setBounds(0, headerHeight, getWidth(), getHeight());
}

juce::ApplicationCommandTarget* MainComponent::getNextCommandTarget()
{
    // Commands not handled here go on to the menu manager's command target.
    return &x52718_menu::ApplicationMenuManager::getInstance()->getCommandTarget();
}

bool MainComponent::isInterestedInFileDrag(const juce::StringArray& files)
{
    if (ui::ModalDialogState::getInstance()->isModalDialogOpen() || files.isEmpty())
        return false;
    for (const auto& path : files)
        if (kindOf(absoluteFile(path)) != DroppedKind::none)
            return true;
    return false;
}

void MainComponent::filesDropped(const juce::StringArray& files, int, int)
{
    if (ui::ModalDialogState::getInstance()->isModalDialogOpen())
        return;

    // Only the first file of a known kind is opened.
    for (const auto& path : files)
    {
        const auto file = absoluteFile(path);
        switch (kindOf(file))
        {
            case DroppedKind::library:
                // The library opens only when confirmDiscardChanges answers 0, and a nonzero open
                // result is shown as a read error.
                if (confirmDiscardChanges() == 0)
                    if (const int code = openLibraryFile(file); code != 0)
                        showReadErrorDialog(code);
                // The drop ends here whether the library was opened or not, so any later files are
                // ignored.
                return;
            case DroppedKind::program:
                loadProgramFileIntoSelection(file);
                return;
            case DroppedKind::presetLibrary:
                importPresetFile(file);
                return;
            case DroppedKind::none:
                // An unknown file is skipped and the next path is tried.
                break;
        }
    }
}
