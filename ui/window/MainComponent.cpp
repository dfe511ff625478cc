#include "ui/window/MainComponent.h"

#include "menu/ApplicationMenuManager.h"
#include "midi/MidiDeviceManager.h"
#include "tuning/TuningPaneComponent.h"
#include "ui/window/FileDropHandler.h"
#include "ui/window/TabStopTraverser.h"
#include "ui/program/ProgramPaneComponent.h"

#if SVTN_HAS_BINARY_DATA
#include "SvtnBinaryData.h"
#endif

namespace
{
constexpr int darkMemberCode = midi::MidiDeviceManager::darkMemberCode;
const juce::Colour darkTabColour { 0xff222222 };

artwork::EncodedPicture backgroundPicture(bool dark)
{
#if SVTN_HAS_BINARY_DATA
    if (dark)
        return { SvtnBinaryData::MainBackgroundDark_png, (size_t) SvtnBinaryData::MainBackgroundDark_pngSize };
    return { SvtnBinaryData::MainBackground_png, (size_t) SvtnBinaryData::MainBackground_pngSize };
#else
    juce::ignoreUnused(dark);
    return {};
#endif
}
} // namespace

MainComponent::MainComponent() : darkBackground(backgroundPicture(true)), standardBackground(backgroundPicture(false))
{
    tabs = std::make_unique<ui::CustomTabbedComponent>(juce::TabbedButtonBar::TabsAtTop);
    addAndMakeVisible(*tabs);
    tabs->setTabBarDepth(tabBarDepth);

    tabs->addTab(juce::translate("PROGRAM"), juce::Colours::lightgrey, new ProgramPaneComponent(), true);
    tabs->addTab(juce::translate("MICROTUNING"), juce::Colours::lightgrey, new TuningPaneComponent(), true);
    tabs->setCurrentTabIndex(0, true);

    header = std::make_unique<HeaderComponent>();
    addAndMakeVisible(*header);

    auto& bar = tabs->getTabbedButtonBar();
    for (int index = 0; index < 2; ++index)
        if (auto* button = bar.getTabButton(index))
            button->setLookAndFeel(&tabLookAndFeel);

    setSize(840, 520);

    // The page tree is the window's focus container. It holds the focus itself while no control
    // has it (the window hands its focus on to it), so that the first Tab finds the controls.
    setFocusContainerType(FocusContainerType::keyboardFocusContainer);
    setWantsKeyboardFocus(true);

    // The program list and the tuning editor follow the tab switches.
    if (auto* programList = findProgramList())
        bar.addChangeListener(programList);
    if (auto* editor = findTuningEditor())
        bar.addChangeListener(editor);
}

MainComponent::~MainComponent()
{
    auto& bar = tabs->getTabbedButtonBar();
    // The listeners are deleted with the tab contents, before the bar itself.
    if (auto* programList = findProgramList())
        bar.removeChangeListener(programList);
    if (auto* editor = findTuningEditor())
        bar.removeChangeListener(editor);
    for (int index = 0; index < bar.getNumTabs(); ++index)
        if (auto* button = bar.getTabButton(index))
            button->setLookAndFeel(nullptr);
    tabs.reset();
    header.reset();
}

ProgramListComponent* MainComponent::findProgramList()
{
    if (auto* programPane = dynamic_cast<ProgramPaneComponent*>(tabs->getTabContentComponent(0)))
        if (auto* leftPane = programPane->getLeftPane())
            return leftPane->getProgramList();
    return nullptr;
}

TuningEditComponent* MainComponent::findTuningEditor()
{
    if (auto* tuningPane = dynamic_cast<TuningPaneComponent*>(tabs->getTabContentComponent(1)))
        return tuningPane->getTuningEditComponent();
    return nullptr;
}

void MainComponent::paint(juce::Graphics& g)
{
    const auto* devices = midi::MidiDeviceManager::getInstanceWithoutCreating();
    const int memberCode = devices != nullptr ? devices->getMemberCode() : -1;
    if (memberCode != lastPaintedMemberCode)
    {
        lastPaintedMemberCode = memberCode;
        if (auto* editor = findTuningEditor())
            editor->updateSliders();
        applyMemberCode(memberCode);
    }

    // Rows of one shade each, stretched to the height: the nearest row is as good as a blend of
    // two and quick enough to draw at every paint, so no picture of the whole background is
    // kept, whose making (a fresh picture the window's size) held up the first paint.
    const juce::Graphics::ScopedSaveState state(g);
    g.setImageResamplingQuality(juce::Graphics::lowResamplingQuality);
    if (auto* picture = (memberCode == darkMemberCode ? darkBackground : standardBackground).get())
        picture->drawWithin(g, getLocalBounds().toFloat(), juce::RectanglePlacement::stretchToFit, 1.0f);
}

void MainComponent::decodeHiddenPagePicturesAhead()
{
    if (hiddenPagePictures == nullptr)
        hiddenPagePictures = std::make_unique<artwork::BackgroundDecoder>(
            TuningPaneComponent::pictureNames(x52718_ui::DefaultLookAndFeel::isDarkDevice()));
}

std::vector<artwork::EncodedPicture> MainComponent::picturesOfTheFirstPaint()
{
    std::vector<artwork::EncodedPicture> pictures;
    // The hidden MICROTUNING page is built with the window too: its buttons and page selectors
    // take their pictures then.
    for (const auto* name : { "Header/ButtonNormal", "Header/ButtonPressed", "Header/DisplayFrame", "Favorite/Tile",
                              "Favorite/TileDragOver", "Window/Icon", "Tuning/Button", "Tuning/ButtonPressed",
                              "Tuning/PageSelector", "Tuning/PageSelectorShort" })
        pictures.push_back(artwork::encodedPicture(name));
    const bool dark = x52718_ui::DefaultLookAndFeel::isDarkDevice();
    pictures.push_back(artwork::encodedPicture(artwork::nameForScheme("Favorite/Panel", dark)));
    pictures.push_back(backgroundPicture(dark));
    pictures.push_back(artwork::encodedPicture(artwork::nameForScheme("Logo/Product", dark)));
    return pictures;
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
    header->setBounds(0, 0, getWidth(), headerHeight);
    tabs->setBounds(0, headerHeight, getWidth(), getHeight());
}

std::unique_ptr<juce::ComponentTraverser> MainComponent::createKeyboardFocusTraverser()
{
    return std::make_unique<ui::TabStopTraverser>();
}

juce::ApplicationCommandTarget* MainComponent::getNextCommandTarget()
{
    return &x52718_menu::ApplicationMenuManager::getInstance()->getCommandTarget();
}

bool MainComponent::isInterestedInFileDrag(const juce::StringArray& files)
{
    return ui::FileDropHandler::isInterestedInDroppedFiles(*this, files);
}

void MainComponent::filesDropped(const juce::StringArray& files, int, int)
{
    ui::FileDropHandler::openDroppedFiles(*this, files);
}
