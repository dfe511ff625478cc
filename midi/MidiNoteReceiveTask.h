#pragma once

#include "base/ListenerHolder.h"
#include "midi/CQVWMidiListener.h"
#include "midi/KbdGuidDisplayComponentListener.h"

#include <juce_events/juce_events.h>

#include <array>
#include <atomic>
#include <cstdint>

namespace x52718_midi
{
// Carries the notes played on the instrument to the tuning editor's keyboard guides: note
// events are put into a lock-free ring on the receive thread and turned into the table of held
// notes on the message thread, where the listeners hear which note changed. Which notes count
// for the table of pitch classes depends on the tuning being edited, which this layer does not
// know: the first listener keeps that table (NoteOnOffReceiver).
class MidiNoteReceiveTask : public juce::AsyncUpdater,
                            public CQVWMidiListener,
                            public ListenerHolder<KbdGuidDisplayComponentListener>
{
public:
    static constexpr int ringSize = 512;

    // Registers with the port layer of the device manager.
    MidiNoteReceiveTask();
    ~MidiNoteReceiveTask() override;

    void handleAsyncUpdate() override;
    void shortMessageReceived(CQVWMidi* source, const CQVWMidiMessage& message) override;
    void sysExReceived(CQVWMidi*, const CQVWMidiMessage&) override {}

    // Process-wide: 1 while a note (0 to 127) is held; 1 while a note of a pitch class (C to B)
    // is held, within the page shown when a scale is edited. Read by the keyboard guides.
    static std::array<uint8_t, 128> incomingKeyStates;
    static std::array<uint8_t, 12> incomingPitchClassStates;

private:
    static constexpr uint16_t noteOnEvent = 0x9000;
    static constexpr uint16_t noteOffEvent = 0x8000;

    std::array<uint16_t, ringSize> ring {};
    std::atomic<uint16_t> writeIndex { 0 };
    std::atomic<uint16_t> readIndex { 0 };
};
} // namespace x52718_midi
