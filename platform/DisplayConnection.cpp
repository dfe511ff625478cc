#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#include "platform/DisplayConnection.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdlib>

namespace platform
{
namespace
{
juce::String displayProblem()
{
    const char* name = std::getenv("DISPLAY");
    const juce::String shown = name == nullptr || *name == 0 ? juce::String("(DISPLAY is not set)")
                                                             : juce::String(name).quoted();
    auto* symbols = juce::X11Symbols::getInstance();
    if (! symbols->loadAllSymbols())
        return "cannot open display " + shown + ": the X11 library could not be loaded";
    if (name == nullptr || *name == 0)
        return "cannot open display " + shown;

    ::Display* display = symbols->xOpenDisplay(name);
    if (display == nullptr)
        return "cannot open display " + shown;
    symbols->xCloseDisplay(display);
    return {};
}
} // namespace

juce::String checkDisplayConnection()
{
    auto problem = displayProblem();
    // The program ends without the framework, which would otherwise let the X library's symbols
    // go at its shutdown.
    if (problem.isNotEmpty())
        juce::X11Symbols::deleteInstance();
    return problem;
}
} // namespace platform
