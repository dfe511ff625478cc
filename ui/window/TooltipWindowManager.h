#pragma once

#include "base/Singleton.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace x52718_ui
{
// Owns the application's one tooltip window. The main window creates it and deletes it again
// when the main window goes; one still held when the manager is deleted goes with the manager.
class TooltipWindowManager : public Singleton<TooltipWindowManager>, public juce::DeletedAtShutdown
{
public:
    TooltipWindowManager() = default;

    std::unique_ptr<juce::TooltipWindow> tooltipWindow;
};
} // namespace x52718_ui
