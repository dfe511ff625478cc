#pragma once

#include "app/CurrentProgramDataObserver.h"
#include "base/ListenerHolder.h"
#include "base/Singleton.h"
#include "data/ProgramData.h"

#include <juce_events/juce_events.h>

namespace x52718_data
{
// The program selected for audition, in the library or in an installed preset library. A new
// selection is handed to the live program sender at once and announced to the views.
class CurrentProgramData : public Singleton<CurrentProgramData>,
                           public ListenerHolder<CurrentProgramDataObserver>,
                           public juce::AsyncUpdater,
                           public juce::DeletedAtShutdown,
                           public juce::ChangeListener
{
public:
    // What is current.
    enum Source : juce::int32
    {
        nothing = 0,
        libraryProgram = 1,
        presetProgram = 2
    };

    CurrentProgramData();
    ~CurrentProgramData() override;

    // Creates the undo manager first when it is missing, so that it is deleted after this
    // listener at shutdown.
    static CurrentProgramData* getInstance();

    // The current program, or DefaultProgramData (or a spare record) when nothing valid is current.
    ProgramData& getProgramData();

    void selectLibraryProgram(int program);
    void selectPresetProgram(int preset, int program);
    void clearSelection();

    void changeListenerCallback(juce::ChangeBroadcaster* source) override;
    void handleAsyncUpdate() override;

    // Read by code that changes the data behind the current program without changing the
    // selection and then triggers the update itself.
    juce::int32 source = nothing;
    juce::int32 presetIndex = -1;  // into the installed preset libraries; negative: the spare one
    juce::int32 programIndex = -1; // 0 to 199; -1 when nothing is current
};
} // namespace x52718_data
