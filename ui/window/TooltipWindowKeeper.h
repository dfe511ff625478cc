#pragma once

#include "base/ModalDialogStateObserver.h"

namespace ui
{
// Keeps the application's tooltip window while no modal dialog is open and lets it go while one
// is. The tooltip window looks at the mouse position some eighteen times a second, each look a
// round trip to the X server, and behind a modal dialog it has nothing to show: the framework
// shows no tip for a component a dialog blocks, and the dialogs carry no tips of their own. So an
// application waiting on a dialog wakes no more often than it must.
class TooltipWindowKeeper : public ModalDialogStateObserver
{
public:
    // How long the mouse rests on a component before its tip shows.
    static constexpr int delayMs = 700;

    // Makes the tooltip window unless a modal dialog is open or one exists, and follows the
    // modal state from now on.
    TooltipWindowKeeper();
    // Follows the modal state no longer; the tooltip window stays with its manager.
    ~TooltipWindowKeeper() override;

    void modalDialogStateChanged() override;
};
} // namespace ui
