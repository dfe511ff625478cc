/*
 * Gives every listener callback an empty body, so the port layer can call any of them on a
 * listener that overrides none.
 */
#include "midi/CQVWMidiListener.h"

void CQVWMidiListener::shortMessageReceived(CQVWMidi*, const CQVWMidiMessage&) {}
void CQVWMidiListener::sysExReceived(CQVWMidi*, const CQVWMidiMessage&) {}
void CQVWMidiListener::sysExDataReceived(CQVWMidi*, int, const uint8_t*) {}
void CQVWMidiListener::sysExSent(CQVWMidi*, int) {}
void CQVWMidiListener::midiSetupChanged(CQVWMidi*, int, int) {}
