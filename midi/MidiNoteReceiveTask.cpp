/*
 * Carries note events from the receive thread to the message thread through a single-producer,
 * single-consumer ring. shortMessageReceived encodes each note on or off as a 16-bit event, the
 * status in the top nibble and the note in the low seven bits, and publishes it by advancing
 * writeIndex. handleAsyncUpdate drains from readIndex, writes incomingKeyStates and tells every
 * listener the note number. One slot always stays empty to tell full from empty, so at most 511
 * events wait.
 */
#include "midi/MidiNoteReceiveTask.h"

#include "midi/CQVWMidi.h"
#include "midi/MidiDeviceManager.h"

namespace x52718_midi
{
std::array<uint8_t, 128> MidiNoteReceiveTask::incomingKeyStates {};
std::array<uint8_t, 12> MidiNoteReceiveTask::incomingPitchClassStates {};

MidiNoteReceiveTask::MidiNoteReceiveTask()
{
    midi::MidiDeviceManager::getInstance()->getMidi().addListener(this);
}

MidiNoteReceiveTask::~MidiNoteReceiveTask()
{
    if (auto* manager = midi::MidiDeviceManager::getInstanceWithoutCreating())
        manager->getMidi().removeListener(this);
    // Cancelled after leaving the port's listener list, so no update queued by a last message runs
    // on a destroyed object.
    cancelPendingUpdate();
}

void MidiNoteReceiveTask::shortMessageReceived(CQVWMidi*, const CQVWMidiMessage& message)
{
    if (message.getLength() < 2)
        return;

    // The channel nibble is masked away, so notes on every channel count.
    const uint8_t status = message[0] & 0xF0;
    const uint8_t note = message[1];
    uint16_t event = 0;
    if (status == 0x80)
        event = (uint16_t) (noteOffEvent | note);
    else if (status == 0x90)
        event = (uint16_t) ((message.getLength() > 2 && message[2] != 0 ? noteOnEvent : noteOffEvent) | note);
    else
        return;

    const uint16_t write = writeIndex.load(std::memory_order_relaxed);
    const uint16_t next = (uint16_t) ((write + 1) % ringSize);
    if (next == readIndex.load(std::memory_order_acquire))
        return; // full: the newest event is dropped, the ring stays consistent

    ring[write] = event;
    writeIndex.store(next, std::memory_order_release);
    triggerAsyncUpdate();
}

void MidiNoteReceiveTask::handleAsyncUpdate()
{
    uint16_t read = readIndex.load(std::memory_order_relaxed);
    while (read != writeIndex.load(std::memory_order_acquire))
    {
        const uint16_t event = ring[read];
        read = (uint16_t) ((read + 1) % ringSize);
        // Published per event, so the receive thread gets the slot back before the listeners run.
        readIndex.store(read, std::memory_order_release);

        const int note = event & 0x7F;
        // Only the top nibble decides: 0x903C gives 1, 0x803C gives 0.
        const uint8_t state = (event & 0xF000) == noteOnEvent ? 1 : 0;

        incomingKeyStates[(size_t) note] = state;

        callListeners([note](KbdGuidDisplayComponentListener& listener) { listener.noteStateChanged(note); });
    }
}
} // namespace x52718_midi
