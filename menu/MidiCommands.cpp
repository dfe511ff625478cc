#include "menu/MidiCommands.h"

#include "app/ApplicationUndoManager.h"
#include "data/CQVWResource.h"
#include "app/CurrentTuneOctData.h"
#include "app/CurrentTuneScaleData.h"
#include "app/DataChangeBroadcaster.h"
#include "base/ModalDialogState.h"
#include "app/PreferenceKeys.h"
#include "app/PreferencesData.h"
#include "app/SelectedProgramStatus.h"
#include "app/TuningKind.h"
#include "app/TuningState.h"
#include "app/actions/SetLibraryDataAction.h"
#include "app/actions/SetProgramDataAction.h"
#include "app/actions/SetTuneDataAction.h"
#include "data/DataCenter.h"
#include "menu/ApplicationMenuCommands.h"
#include "menu/CommandIds.h"
#include "menu/ModalDialogRunner.h"
#include "menu/ScopedBusyState.h"
#include "midi/MidiCommunicationManager.h"
#include "midi/ReceiveLibraryProcess.h"
#include "midi/ReceiveSelectedProgramProcess.h"
#include "midi/ReceiveTuneProcess.h"
#include "midi/TransmitTuneProcess.h"
#include "midi/WriteLibraryProcess.h"
#include "midi/WriteSelectedProgramProcess.h"
#include "platform/WindowSystemFlush.h"
#include "ui/dialogs/WriteWarningComponent.h"

#include <functional>
#include <memory>
#include <type_traits>

namespace x52718_menu
{
namespace
{
constexpr int writeWarningWidth = 455;
constexpr int writeWarningHeight = 110;

x52718_data::LibraryData& library()
{
    return x52718_data::DataCenter::getInstance()->libraryData;
}

// Runs one process modally. Live values are dropped from before the process exists until after
// it is gone. 0 on success.
template <typename Process, typename... Arguments>
int runExchange(Arguments&&... arguments)
{
    const ScopedBusyState busy;
    auto process = std::make_unique<Process>(std::forward<Arguments>(arguments)...);
    return x52718_midi::MidiCommunicationManager::getInstance()->execute(*process);
}

void applyAsOneStep(const juce::String& transactionName, const std::function<void(juce::UndoManager&)>& performActions)
{
    auto* undoManager = application::ApplicationUndoManager::getInstance();
    undoManager->beginNewTransaction(transactionName);
    performActions(*undoManager);
    // Told at once, the undo manager's listeners first, rather than from the message loop: what
    // the progress dialog uncovered is due for repainting already, and the views' repaint joins
    // it in one paint instead of following it a frame later.
    undoManager->dispatchPendingMessages();
    auto* broadcaster = data::DataChangeBroadcaster::getInstance();
    broadcaster->triggerAsyncUpdate();
    broadcaster->handleUpdateNowIfNeeded();
    // That one paint is made now: the user waited for the exchange and sees its result at once
    // rather than at the next frame.
    platform::paintDueRepaintsNow();
}

// Copied before any exchange: the selection may change while the progress dialog is up.
std::vector<unsigned int> selectionCopy()
{
    return ui::SelectedProgramStatus::getInstance()->getSelectedPrograms();
}
} // namespace

// True to go ahead with a write: without asking when "WarnBeforeWriting" is off, false when
// another dialog is open, otherwise the user's answer to the write warning.
bool ApplicationMenuCommands::confirmWrite()
{
    if (! x52718_preferences::PreferencesData::getInstance()->getBool(x52718_preferences::WarnBeforeWritingKey, true))
        return true;

    if (ui::ModalDialogState::getInstance()->isModalDialogOpen())
        return false;

    auto warning = std::make_unique<WriteWarningComponent>();
    warning->setSize(writeWarningWidth, writeWarningHeight);
    return runModalContent(CQVWResource::getString("WriteWarningDialogTitle"), *warning) != 0;
}

namespace
{
void receiveLibrary()
{
    // Held on the heap: a library is a few hundred kilobytes.
    auto received = std::make_unique<x52718_data::LibraryData>();
    if (runExchange<x52718_midi::ReceiveLibraryProcess>(*received) != 0)
        return;

    applyAsOneStep("Receive Library", [&](juce::UndoManager& undoManager) {
        undoManager.perform(new x52718_action::SetLibraryDataAction(*received));
    });
}

void writeLibrary(ApplicationMenuCommands& commands)
{
    if (! commands.confirmWrite())
        return;
    runExchange<x52718_midi::WriteLibraryProcess>(library());
}

void receiveSelectedPrograms()
{
    const auto selection = selectionCopy();
    auto received = std::make_unique<x52718_data::LibraryData>();
    if (runExchange<x52718_midi::ReceiveSelectedProgramProcess>(selection, *received) != 0)
        return;

    applyAsOneStep("Receive Selected Programs", [&](juce::UndoManager& undoManager) {
        // A number beyond the library is reported and takes the spare program.
        for (const auto number : selection)
            undoManager.perform(new x52718_action::SetProgramDataAction(
                (int) number, received->getProgramData((int) number)));
    });
}

void writeSelectedPrograms(ApplicationMenuCommands& commands)
{
    if (! commands.confirmWrite())
        return;
    const auto selection = selectionCopy();
    runExchange<x52718_midi::WriteSelectedProgramProcess>(selection, library());
}

// The kind's user tuning index (0 to 5; a scale index beyond takes the library's spare scale,
// with its message) from the instrument into the library as one undoable step.
template <x52718_midi::TuneKind kind>
void receiveTuning(int index)
{
    using Record = x52718_midi::TuneRecord<kind>;
    // The process fills the binary and the digest; the texts of the slot stay as they are.
    auto received = TuningKind<Record>::libraryRecord(index);
    if (runExchange<x52718_midi::ReceiveTuneProcess<kind>>(index, received) != 0)
        return;
    const char* transaction = x52718_midi::forKind<kind>("Receive Tune Scale", "Receive Tune Oct");
    applyAsOneStep(transaction, [&](juce::UndoManager& undoManager) {
        undoManager.perform(new x52718_action::SetTuneDataAction<Record>(index, received));
    });
}

void receiveTuning()
{
    forCurrentSlotKind([](auto kind, int index) { receiveTuning<decltype(kind)::value>(index); });
}

// The slot is the one chosen when the command was given, whatever the confirmation does.
void writeTuning(ApplicationMenuCommands& commands)
{
    const int slot = currentTuningSlot;
    if (! commands.confirmWrite())
        return;

    x52718_data::forSlotKind(slot, [](auto kind, int index) {
        using Record = x52718_midi::TuneRecord<decltype(kind)::value>;
        runExchange<x52718_midi::TransmitTuneProcess<decltype(kind)::value>>(index, TuningKind<Record>::libraryRecord(index));
    });
}

// The current slot's stored tuning, not the editor's working copy, to the edit buffer.
void sendCurrentTuning(ApplicationMenuCommands& commands)
{
    const int slot = currentTuningSlot;
    if (! commands.confirmWrite())
        return;

    auto* communication = x52718_midi::MidiCommunicationManager::getInstance();
    x52718_data::forSlotKind(slot, [communication](auto kind, int index) {
        constexpr bool octave = decltype(kind)::value == x52718_midi::TuneKind::octave;
        using Record = x52718_midi::TuneRecord<decltype(kind)::value>;
        // The kind's working model exists before its tuning goes out.
        std::conditional_t<octave, x52718_data::CurrentTuneOctData, x52718_data::CurrentTuneScaleData>::getInstance();
        const auto& tuning = TuningKind<Record>::libraryRecord(index);
        if constexpr (octave)
            communication->transmitCurrentTuneOct(tuning);
        else
            communication->transmitCurrentTuneScale(tuning);
    });
}
} // namespace

// Every transfer counts as performed, also when it failed, was cancelled or not confirmed: the
// progress dialog has reported what went wrong.
bool MidiCommands::perform(ApplicationMenuCommands& commands, juce::CommandID id)
{
    switch (id)
    {
        case CommandIds::midiReceiveLibrary: receiveLibrary(); return true;
        case CommandIds::midiWriteLibrary: writeLibrary(commands); return true;
        case CommandIds::midiReceiveProgram: receiveSelectedPrograms(); return true;
        case CommandIds::midiWriteProgram: writeSelectedPrograms(commands); return true;
        case CommandIds::midiReceiveTuning: receiveTuning(); return true;
        case CommandIds::midiWriteTuning: writeTuning(commands); return true;
        case CommandIds::midiTransCurrentTuning: sendCurrentTuning(commands); return true;
        default: jassertfalse; return false; // the command table sent an id of another area
    }
}
} // namespace x52718_menu
