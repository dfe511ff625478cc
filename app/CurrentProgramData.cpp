/*
 * Tracks which program is current, either from the library or from an installed preset library,
 * and resolves it to a program record. Each select method that really changes the selection sends
 * the program at once through the MIDI communication manager. It then announces the change through
 * the async update, so observers hear once per message-loop turn. Clearing only announces.
 * Undo-manager broadcasts re-announce a current library program without sending it again.
 */
#include "app/CurrentProgramData.h"

#include "app/ApplicationUndoManager.h"
#include "app/SelectedProgramStatus.h"
#include "data/DataCenter.h"
#include "midi/MidiCommunicationManager.h"

namespace x52718_data
{
namespace
{
// Programs are numbered 0 to 199. A larger programIndex resolves to DefaultProgramData instead of
// indexing past the library or the preset.
constexpr int lastProgram = 199;
}

CurrentProgramData::CurrentProgramData()
{
    // The selection made before this model existed (program 0 at start-up) is current, without
    // being sent or announced.
    const auto& selected = ui::SelectedProgramStatus::getInstance()->getSelectedPrograms();
    // Only a single selected program becomes current. With none or several selected, source stays
    // nothing and getProgramData gives DefaultProgramData.
    if (selected.size() == 1)
    {
        source = libraryProgram;
        programIndex = static_cast<juce::int32>(selected.front());
    }

    // Registered so that undo and redo reach changeListenerCallback. The destructor removes it
    // again.
    application::ApplicationUndoManager::getInstance()->addChangeListener(this);
}

CurrentProgramData* CurrentProgramData::getInstance()
{
    // Touching the undo manager before this singleton exists makes it the older object, and the
    // constructor's addChangeListener needs it.
    application::ApplicationUndoManager::getInstance();
    return Singleton<CurrentProgramData>::getInstance();
}

CurrentProgramData::~CurrentProgramData()
{
    // Uses the non-creating lookup, so shutdown never builds a new undo manager just to detach
    // from it.
    if (auto* undoManager = application::ApplicationUndoManager::getInstanceWithoutCreating())
        undoManager->removeChangeListener(this);
}

ProgramData& CurrentProgramData::getProgramData()
{
    auto* dataCenter = DataCenter::getInstance();

    if (source == presetProgram)
    {
        auto& presets = dataCenter->presetLibrary;
        // A preset index past the installed list, for example 3 when only 2 presets are installed,
        // falls back to the default record.
        if (presetIndex >= static_cast<int>(presets.presetData.size()) || programIndex > lastProgram)
            return DefaultProgramData;
        return presets.getPresetData(presetIndex).getProgramData(programIndex);
    }

    if (source == libraryProgram)
    {
        if (programIndex > lastProgram)
            return DefaultProgramData;
        return dataCenter->libraryData.getProgramData(programIndex);
    }

    return DefaultProgramData;
}

void CurrentProgramData::selectLibraryProgram(int program)
{
    // Reselecting the program that is already current sends nothing and announces nothing.
    if (source == libraryProgram && programIndex == program)
        return;

    source = libraryProgram;
    presetIndex = -1;
    programIndex = program;

    // Sent right away, from the record resolved after the fields were set. Observers hear of it
    // later, on the async update.
    x52718_midi::MidiCommunicationManager::getInstance()->transmitCurrentProgram(getProgramData());
    triggerAsyncUpdate();
}

void CurrentProgramData::selectPresetProgram(int preset, int program)
{
    if (source == presetProgram && presetIndex == preset && programIndex == program)
        return;

    source = presetProgram;
    presetIndex = preset;
    programIndex = program;

    x52718_midi::MidiCommunicationManager::getInstance()->transmitCurrentProgram(getProgramData());
    triggerAsyncUpdate();

    // A preset program is playing now, so no library program stays selected.
    ui::SelectedProgramStatus::getInstance()->setSelectedPrograms({});
}

void CurrentProgramData::clearSelection()
{
    // Clearing twice announces only once; the second call finds source already nothing.
    if (source == nothing)
        return;

    source = nothing;
    presetIndex = -1;
    programIndex = -1;
    triggerAsyncUpdate();
}

// An undo or redo may have changed the current library program; its views re-read it. Nothing
// is sent.
void CurrentProgramData::changeListenerCallback(juce::ChangeBroadcaster*)
{
    // Only a current library program can change through an undo step, so preset or empty
    // selections are not re-announced.
    if (source == libraryProgram)
        triggerAsyncUpdate();
}

void CurrentProgramData::handleAsyncUpdate()
{
    callListeners([](CurrentProgramDataObserver& observer) { observer.currentProgramDataChanged(); });
}
} // namespace x52718_data
