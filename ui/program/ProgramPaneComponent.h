#pragma once

#include "ui/program/LeftPaneComponent.h"
#include "ui/program/RightPaneComponent.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

// The content of the "PROGRAM" tab: the left pane with the program list above a strip of
// stripHeight pixels holding the right pane. It is the drag-and-drop container nearest to the
// list, hands commands to the application's command target, and takes file drops over the list
// the way the main component does. Message thread only.
class ProgramPaneComponent : public juce::Component,
                             public juce::DragAndDropContainer,
                             public juce::ApplicationCommandTarget,
                             public juce::FileDragAndDropTarget
{
public:
    static constexpr int stripHeight = 188;

    ProgramPaneComponent();
    ~ProgramPaneComponent() override;

    void paint(juce::Graphics&) override {}
    void resized() override;

    juce::ApplicationCommandTarget* getNextCommandTarget() override;
    void getAllCommands(juce::Array<juce::CommandID>&) override {}
    void getCommandInfo(juce::CommandID, juce::ApplicationCommandInfo&) override {}
    bool perform(const juce::ApplicationCommandTarget::InvocationInfo&) override { return false; }

    bool isInterestedInFileDrag(const juce::StringArray& files) override;
    void filesDropped(const juce::StringArray& files, int x, int y) override;

    LeftPaneComponent* getLeftPane() noexcept { return leftPane.get(); }
    RightPaneComponent* getRightPane() noexcept { return rightPane.get(); }

private:
    std::unique_ptr<RightPaneComponent> rightPane;
    std::unique_ptr<LeftPaneComponent> leftPane;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ProgramPaneComponent)
};
