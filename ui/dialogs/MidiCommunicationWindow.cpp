#include "ui/dialogs/MidiCommunicationWindow.h"

#include "base/ModalDialogState.h"
#include "midi/MidiCommunicationManager.h"
#include "midi/MidiDeviceManager.h"
#include "platform/ModalEventLoop.h"
#include "platform/WindowSystemFlush.h"
#include "ui/dialogs/DialogPlacement.h"
#include "ui/dialogs/DialogWithNoCloseButton.h"
#include "ui/dialogs/MidiCommunicationDialog.h"

namespace ui
{
bool MidiCommunicationWindow::runExchange(midi::MidiCommunicationProcess& process,
                                          std::unique_ptr<midi::MidiCommunicationThread> thread)
{
    const auto title = process.getTitle();
    auto* modalState = ui::ModalDialogState::getInstance();
    modalState->setModalDialogOpen(true);

    auto* threadPointer = thread.get();
    auto dialog = std::make_unique<midi::MidiCommunicationDialog>(process, std::move(thread));
    threadPointer->addListener(dialog.get());
    process.addListener(dialog.get());

    const bool dark = midi::MidiDeviceManager::isDarkDevice();
    auto window = std::make_unique<midi::DialogWithNoCloseButton>(
        title, dark ? juce::Colour(0xff333333) : juce::Colour(0xffffffff));
    window->setContentNonOwned(dialog.get(), true);
    window->onCloseRequest = [shown = dialog.get()] { shown->closeRequested(); };
    window->setResizable(false, false);
    ui::centreOverOwner(*window);
    ui::showPlaced(*window);
    platform::runModalLoop(*window);

    // Only the dialog's own ending after a finished, accepted process is a success. The loop can
    // also end from outside (a termination signal, a cancelled modal stack) with the exchange
    // still running; that must not read as a received or written library.
    const bool succeeded = dialog->hasSucceeded();

    window->clearContentComponent();
    dialog.reset();
    modalState->setModalDialogOpen(false);
    window.reset();
    // What the dialog uncovered is repainted with what the exchange changed, in one paint.
    platform::takeEventsOfSentRequests();
    return succeeded;
}

void MidiCommunicationWindow::install()
{
    static MidiCommunicationWindow view;
    x52718_midi::MidiCommunicationManager::setView(&view);
}
} // namespace ui
