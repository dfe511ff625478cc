/*
 * Starts the system font scan on its own thread at construction and joins it when waited for or
 * destroyed; a second wait returns at once.
 */
#include "ui/SystemFontScan.h"

#include <juce_graphics/juce_graphics.h>

namespace ui
{
SystemFontScan::SystemFontScan()
    : worker([] { juce::Font::findAllTypefaceNames(); })
{
}

SystemFontScan::~SystemFontScan()
{
    wait();
}

void SystemFontScan::wait()
{
    if (worker.joinable())
        worker.join();
}
} // namespace ui
