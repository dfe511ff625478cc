#pragma once

#include "app/ApplicationUndoManager.h"
#include "app/TuningKind.h"
#include "app/TuningTabState.h"
#include "app/actions/SetTuneEditAction.h"
#include "base/ListenerHolder.h"
#include "base/Singleton.h"

#include <juce_events/juce_events.h>

#include <array>
#include <cstdio>

namespace x52718_data
{
// The user tuning octave or scale that the tuning editor works on, written once for both: loads
// a library record into the working copy and the edit buffer, stores the buffer back, sends it
// live while the tuning tab is shown and stores a pasted buffer as one undoable step. The
// inherited record is not used. Derived is the named model, which adds what only its kind does;
// changed is the one callback of its observers.
template <typename Derived, typename Record, typename Observer, void (Observer::*changed)()>
class CurrentTuneData : public Singleton<Derived>,
                        public ListenerHolder<Observer>,
                        public juce::AsyncUpdater,
                        public juce::DeletedAtShutdown,
                        public juce::ChangeListener,
                        public Record
{
public:
    using Kind = TuningKind<Record>;

    CurrentTuneData() { application::ApplicationUndoManager::getInstance()->addChangeListener(this); }

    ~CurrentTuneData() override
    {
        if (auto* undoManager = application::ApplicationUndoManager::getInstanceWithoutCreating())
            undoManager->removeChangeListener(this);
    }

    // Creates the undo manager first when it is missing, so that it is deleted after this
    // listener at shutdown.
    static Derived* getInstance()
    {
        application::ApplicationUndoManager::getInstance();
        return Singleton<Derived>::getInstance();
    }

    // Sends the library record of the current tuning slot while the tuning tab is shown, then
    // announces the change.
    void notifyChanged()
    {
        if (tuningTabShown == 1)
            Kind::sendLive(Kind::libraryRecord(Kind::slotOf(currentTuningSlot)));

        triggerAsyncUpdate();
    }

    // Stores the edit buffer, each byte masked to 7 bits, into user record slot of the library
    // with a fresh MD5; the record keeps its information texts. Not undoable: callers see to that.
    static void storeEditBuffer(int slot)
    {
        if (slot > userSlotCount)
        {
            std::printf("%s:%03d\n", Kind::storeName, slot);
            return;
        }

        auto& stored = Kind::libraryRecord(storeSlotFor(slot));
        auto& working = Kind::working();
        const auto& buffer = Kind::editBuffer();

        working = stored;
        for (size_t i = 0; i < buffer.size(); ++i)
            working.binary[i] = buffer[i] & 0x7F;
        working.updateMd5();

        // Binary and MD5 only: the slot keeps its information texts.
        stored = working;

        if (tuningTabShown == 1)
            Kind::sendLive(working);
    }

    // The library record storeEditBuffer writes for a slot argument: 6 stands for record 0;
    // arguments above 6 store nothing.
    static int storeSlotFor(int slot) noexcept { return slot == userSlotCount ? 0 : slot; }

    // Stores the edit buffer, as the caller filled it, into user record slot of the library as
    // one undoable step, the transaction pasteTransaction; answers the undo manager's perform.
    static bool storePastedBuffer(int slot)
    {
        auto* undoManager = application::ApplicationUndoManager::getInstance();
        undoManager->beginNewTransaction(Kind::pasteTransaction);
        return undoManager->perform(new x52718_action::SetTuneEditAction<Derived>(slot));
    }

    // The same into the record of the current tuning slot.
    static bool storePastedBuffer() { return storePastedBuffer(Kind::slotOf(currentTuningSlot)); }

    // The working copy is not reloaded here: the tuning editor reselects its slot when the change
    // reaches it through the library broadcaster.
    void changeListenerCallback(juce::ChangeBroadcaster*) override { triggerAsyncUpdate(); }

    void handleAsyncUpdate() override
    {
        this->callListeners([](Observer& observer) { (observer.*changed)(); });
    }

    // 1 where the tuning editor shows the entry as negative cents below the next note.
    std::array<juce::uint8, Record::entryCount> negativeCent {};

protected:
    // Loads user record slot of the library (its low byte; 6 and above stand for record 0) into
    // the working copy and the edit buffer, masked to 7 bits, then notifies.
    void loadUserSlot(int slot)
    {
        const auto lowByte = static_cast<juce::uint8>(slot & 0xFF);
        auto& working = Kind::working();
        auto& buffer = Kind::editBuffer();

        working = Kind::libraryRecord(lowByte < userSlotCount ? lowByte : 0);
        for (size_t i = 0; i < buffer.size(); ++i)
            buffer[i] = working.binary[i] & 0x7F;

        notifyChanged();
    }
};
} // namespace x52718_data
