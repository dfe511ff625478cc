#pragma once

#include "app/CurrentTuneScaleDataObserver.h"
#include "base/ListenerHolder.h"
#include "base/Singleton.h"
#include "data/TuneScaleData.h"

#include <juce_events/juce_events.h>

#include <array>

namespace x52718_data
{
// The user tuning scale the tuning editor works on: loads a library scale into the working copy
// and the edit buffer, stores the buffer back, sends it live while the tuning tab is shown and
// pastes a built-in scale as one undoable step. The inherited record is not used.
class CurrentTuneScaleData : public Singleton<CurrentTuneScaleData>,
                             public ListenerHolder<CurrentTuneScaleDataObserver>,
                             public juce::AsyncUpdater,
                             public juce::DeletedAtShutdown,
                             public juce::ChangeListener,
                             public TuneScaleData
{
public:
    CurrentTuneScaleData();
    ~CurrentTuneScaleData() override;

    // Creates the undo manager first when it is missing, so that it is deleted after this
    // listener at shutdown.
    static CurrentTuneScaleData* getInstance();

    void selectUserScale(int slot);
    void notifyChanged();

    // Fills the edit buffer with built-in scale templateIndex (0 to 22) and stores it into the
    // current user scale as the transaction "PasteTuneScale". Callers call notifyChanged()
    // after it. Another index pastes nothing and answers false.
    static bool pasteTuneScale(unsigned templateIndex);

    // Stores tuneScaleEditBuffer, each byte masked to 7 bits, into user scale slot of the library.
    static void setTuneScaleToTuningList(int slot);

    // The library scale setTuneScaleToTuningList writes for a slot argument: 6 stands for
    // scale 0; arguments above 6 store nothing.
    static int storeSlotFor(int slot) noexcept { return slot == 6 ? 0 : slot; }

    void changeListenerCallback(juce::ChangeBroadcaster* source) override;
    void handleAsyncUpdate() override;

    // 1 where the tuning editor shows the entry as negative cents below the next note.
    std::array<juce::uint8, entryCount> negativeCent {};
};
} // namespace x52718_data
