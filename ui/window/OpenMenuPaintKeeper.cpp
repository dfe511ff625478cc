#include "ui/window/OpenMenuPaintKeeper.h"

namespace ui
{
namespace
{
// Well inside the framework's three seconds, with room for a message thread slowed by load.
constexpr int touchIntervalMs = 500;
} // namespace

OpenMenuPaintKeeper::OpenMenuPaintKeeper(juce::DocumentWindow& windowWithMenuBar) : window(windowWithMenuBar)
{
    if (auto* bar = dynamic_cast<juce::MenuBarComponent*>(window.getMenuBarComponent()))
        model = bar->getModel();
    if (model != nullptr)
        model->addListener(this);
}

OpenMenuPaintKeeper::~OpenMenuPaintKeeper()
{
    if (model != nullptr)
        model->removeListener(this);
}

void OpenMenuPaintKeeper::menuBarActivated(juce::MenuBarModel*, bool isActive)
{
    if (isActive)
    {
        timerCallback();
        startTimer(touchIntervalMs);
    }
    else
    {
        stopTimer();
    }
}

void OpenMenuPaintKeeper::timerCallback()
{
    // Paints what is due; with nothing due it only marks the buffer as used.
    if (auto* peer = window.getPeer())
        peer->performAnyPendingRepaintsNow();
}
} // namespace ui
