/*
 * Builds a message by copying length bytes from data into its own vector.
 */
#include "midi/CQVWMidiMessage.h"

CQVWMidiMessage::CQVWMidiMessage(const uint8_t* data, unsigned length) : bytes(data, data + length) {}
