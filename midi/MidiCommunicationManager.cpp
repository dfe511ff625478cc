#include "midi/MidiCommunicationManager.h"

#include "app/CQVWResource.h"
#include "app/ModalDialogState.h"
#include "midi/DialogWithNoCloseButton.h"
#include "midi/MidiCommunicationDialog.h"
#include "midi/MidiCommunicationThread.h"
#include "midi/MidiDeviceManager.h"
#include "platform/ModalEventLoop.h"
#include "platform/WindowSystemFlush.h"
#include "ui/dialogs/DialogPlacement.h"

namespace x52718_midi
{
MidiCommunicationManager::MidiCommunicationManager()
{
    // The senders' processes read texts on their own threads; the text store must exist first.
    CQVWResource::getInstance();
}

MidiCommunicationManager::~MidiCommunicationManager()
{
    tuneOctTransmitter.stop();
    tuneScaleTransmitter.stop();
    programTransmitter.stop();
}

int MidiCommunicationManager::execute(midi::MidiCommunicationProcess& process)
{
    stopTransmitters();

    const auto title = process.getTitle();
    auto* modalState = ui::ModalDialogState::getInstance();
    modalState->setModalDialogOpen(true);

    auto thread = std::make_unique<midi::MidiCommunicationThread>(process);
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
    const int result = dialog->hasSucceeded() ? 0 : 1;

    window->clearContentComponent();
    dialog.reset();
    modalState->setModalDialogOpen(false);
    window.reset();
    // What the dialog uncovered is repainted with what the exchange changed, in one paint.
    platform::takeEventsOfSentRequests();
    return result;
}

void MidiCommunicationManager::transmitCurrentProgram(const x52718_data::ProgramData& program)
{
    if (! busy)
        liveSendSink->queueCurrentProgram(program);
}

void MidiCommunicationManager::transmitCurrentTuneScale(const x52718_data::TuneScaleData& scale)
{
    if (! busy)
        liveSendSink->queueCurrentTuneScale(scale);
}

void MidiCommunicationManager::transmitCurrentTuneOct(const x52718_data::TuneOctData& octave)
{
    if (! busy)
        liveSendSink->queueCurrentTuneOct(octave);
}

void MidiCommunicationManager::stopTransmitters()
{
    programTransmitter.stop();
    tuneScaleTransmitter.stop();
    tuneOctTransmitter.stop();
}

void MidiCommunicationManager::queueCurrentProgram(const x52718_data::ProgramData& program)
{
    programTransmitter.queue(program);
}

void MidiCommunicationManager::queueCurrentTuneScale(const x52718_data::TuneScaleData& scale)
{
    tuneScaleTransmitter.queue(scale);
}

void MidiCommunicationManager::queueCurrentTuneOct(const x52718_data::TuneOctData& octave)
{
    tuneOctTransmitter.queue(octave);
}
} // namespace x52718_midi
