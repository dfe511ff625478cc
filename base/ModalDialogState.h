#pragma once

#include "base/ListenerHolder.h"
#include "base/ModalDialogStateObserver.h"
#include "base/Singleton.h"

#include <juce_events/juce_events.h>

namespace ui
{
// Whether a modal dialog is open. Code that opens one tests the flag first and refuses when it
// is set. Every set notifies, even when the value is unchanged.
//
// One exception: while the dialog that is up runs an action its user started in it (a button
// of the dialog), what that action has to tell the user opens above the dialog instead of being
// dropped, as its file choosers do. Anything else, a dialog or an exchange opened in the
// meantime included, still finds the way shut.
class ModalDialogState : public Singleton<ModalDialogState>,
                         public ListenerHolder<ModalDialogStateObserver>,
                         public juce::AsyncUpdater,
                         public juce::DeletedAtShutdown
{
public:
    ModalDialogState() = default;

    bool isModalDialogOpen() const noexcept { return open; }
    // A dialog opened by other means is not the one whose action runs: setting the state ends
    // the action's leave to open dialogs above it.
    void setModalDialogOpen(bool isOpen);

    // Whether a dialog may open now: none is, or the one that is up runs its user's action.
    bool mayOpenDialog() const noexcept { return ! open || actionOfOpenDialog; }

    // Sets the state while it lives and then puts back what it found, so that a dialog opened
    // above another leaves that one's state set, and its action's leave, when it closes.
    class ScopedOpen
    {
    public:
        ScopedOpen();
        ~ScopedOpen();

    private:
        bool wasOpen;
        bool wasAction;
        JUCE_DECLARE_NON_COPYABLE(ScopedOpen)
    };

    // While it lives, the dialog that is up runs an action its user started in it.
    class ScopedActionOfOpenDialog
    {
    public:
        ScopedActionOfOpenDialog();
        ~ScopedActionOfOpenDialog();

    private:
        bool wasAction;
        JUCE_DECLARE_NON_COPYABLE(ScopedActionOfOpenDialog)
    };

private:
    void handleAsyncUpdate() override;

    bool open = false;
    bool actionOfOpenDialog = false;
};
} // namespace ui
