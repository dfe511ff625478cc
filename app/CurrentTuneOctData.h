#pragma once

#include "app/CurrentTuneOctDataObserver.h"
#include "base/ListenerHolder.h"
#include "base/Singleton.h"
#include "data/TuneOctData.h"

#include <juce_events/juce_events.h>

#include <array>

namespace x52718_data
{
// The user tuning octave the tuning editor works on: loads a library octave into the working
// copy and the edit buffer, stores the buffer back, sends it live while the tuning tab is shown
// and pastes the equal-tempered octave as one undoable step. The inherited record is not used.
class CurrentTuneOctData : public Singleton<CurrentTuneOctData>,
                           public ListenerHolder<CurrentTuneOctDataObserver>,
                           public juce::AsyncUpdater,
                           public juce::DeletedAtShutdown,
                           public juce::ChangeListener,
                           public TuneOctData
{
public:
    CurrentTuneOctData();
    ~CurrentTuneOctData() override;

    // Creates the undo manager first when it is missing, so that it is deleted after this
    // listener at shutdown.
    static CurrentTuneOctData* getInstance();

    void selectUserOctave(int slot);
    void notifyChanged();
    void pasteTuneOct();

    // Stores tuneOctEditBuffer, each byte masked to 7 bits, into user octave slot of the library.
    static void setTuneOctToTuningList(int slot);

    // The library octave setTuneOctToTuningList writes for a slot argument: 6 stands for
    // octave 0; arguments above 6 store nothing.
    static int storeSlotFor(int slot) noexcept { return slot == 6 ? 0 : slot; }

    void changeListenerCallback(juce::ChangeBroadcaster* source) override;
    void handleAsyncUpdate() override;

    // 1 where the tuning editor shows the entry as negative cents below the next note.
    std::array<juce::uint8, entryCount> negativeCent {};
};
} // namespace x52718_data
