#pragma once

#include "ui/ProgramListComponent.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

// The upper part of the "PROGRAM" tab: owns the program list, which fills it. Message thread only.
class LeftPaneComponent : public juce::Component
{
public:
    LeftPaneComponent();
    ~LeftPaneComponent() override;

    void resized() override;

    ProgramListComponent* getProgramList() noexcept { return programList.get(); }

private:
    std::unique_ptr<ProgramListComponent> programList;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(LeftPaneComponent)
};
