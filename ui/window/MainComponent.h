#pragma once

#include "ui/window/CustomTabbedComponent.h"
#include "ui/window/DefaultLookAndFeel.h"
#include "resources/Artwork.h"
#include "ui/window/HeaderComponent.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class ProgramListComponent;
class TuningEditComponent;

// The main window's content: the header strip above the two tabs "PROGRAM" and "MICROTUNING".
// It is the window's drag-and-drop container, hands every command to the application's command
// target, and opens library, program and preset-library files dropped on it. Message thread only.
class MainComponent : public juce::Component,
                      public juce::DragAndDropContainer,
                      public juce::ApplicationCommandTarget,
                      public juce::FileDragAndDropTarget
{
public:
    static constexpr int headerHeight = 70;
    static constexpr int tabBarDepth = 30;

    MainComponent();
    ~MainComponent() override;

    void paint(juce::Graphics& g) override;
    void resized() override;

    // Tab and Shift+Tab move through the header, the tabs and the shown page (TabStopTraverser).
    std::unique_ptr<juce::ComponentTraverser> createKeyboardFocusTraverser() override;

    juce::ApplicationCommandTarget* getNextCommandTarget() override;
    void getAllCommands(juce::Array<juce::CommandID>&) override {}
    void getCommandInfo(juce::CommandID, juce::ApplicationCommandInfo&) override {}
    bool perform(const juce::ApplicationCommandTarget::InvocationInfo&) override { return false; }

    bool isInterestedInFileDrag(const juce::StringArray& files) override;
    void filesDropped(const juce::StringArray& files, int x, int y) override;

    ui::CustomTabbedComponent& getTabs() noexcept { return *tabs; }
    HeaderComponent& getHeader() noexcept { return *header; }

    // The pictures the window's first paint needs, the ones its components take when they are
    // built first, for decoding them while the application sets up the desktop.
    static std::vector<artwork::EncodedPicture> picturesOfTheFirstPaint();

    // Starts decoding the pictures of the page that is not shown at start, for the current
    // colour scheme, on a thread of their own; once only.
    void decodeHiddenPagePicturesAhead();

private:
    // Tab 0's program list and tab 1's editor page, when the tabs hold their panes.
    ProgramListComponent* findProgramList();
    TuningEditComponent* findTuningEditor();

    // Tab colours follow the device's member code; its value at the last paint, -2 before the
    // first so that the first paint always sets them.
    void applyMemberCode(int memberCode);

    // Built with the component, so its colours are those of the device at that moment.
    x52718_ui::DefaultLookAndFeel tabLookAndFeel;
    // Drawn behind everything, stretched: the dark one for the dark instrument; each decoded when
    // it is first drawn. Either may be missing when its picture could not be decoded; then nothing
    // is drawn.
    artwork::LazyDrawable darkBackground;
    int lastPaintedMemberCode = -2;
    std::unique_ptr<ui::CustomTabbedComponent> tabs;
    std::unique_ptr<HeaderComponent> header;
    artwork::LazyDrawable standardBackground;
    std::unique_ptr<artwork::BackgroundDecoder> hiddenPagePictures;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(MainComponent)
};
