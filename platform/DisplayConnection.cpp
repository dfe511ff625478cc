#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#include "platform/DisplayConnection.h"

#include "platform/EnvironmentValue.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace platform
{
namespace
{
juce::String displayProblem()
{
    const EnvironmentValue name("DISPLAY");
    const bool named = name.isSet() && name.shown().isNotEmpty();
    const juce::String shown = named ? name.shown().quoted() : juce::String("(DISPLAY is not set)");
    auto* symbols = juce::X11Symbols::getInstance();
    if (! symbols->loadAllSymbols())
        return "cannot open display " + shown + ": the X11 library could not be loaded";
    if (! named)
        return "cannot open display " + shown;
    // No X server has such a name, and the framework would read it as another one.
    if (! name.isText())
        return "cannot open display " + shown + ": the name is not UTF-8 text";

    ::Display* display = symbols->xOpenDisplay(name.textOrEmpty().toRawUTF8());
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
