#pragma once

#include <array>
#include <cstdint>

namespace x52718_data
{
// A whole user tuning scale (128 entries) or octave (12 entries) as raw bytes, 3 bytes per
// entry: note, then the high and low 7 bits of a 14-bit fraction of a semitone.
using TuneScaleTemplate = std::array<uint8_t, 384>;
using TuneOctTemplate = std::array<uint8_t, 36>;

// The 23 built-in tuning tables, index 0 to 22 (template id minus 1), in the order the template
// dialog lists them. Entry k is the pitch that MIDI key k plays. Built at compile time.
extern const std::array<TuneScaleTemplate, 23> tuneScaleTemplates;

// Checked access to the built-in tunings by template id (1 to 23); every other id is refused.
class TuningTemplates
{
public:
    static constexpr int numTemplates = 23;

    // The table of template id, or null when the id is outside 1 to 23.
    static const TuneScaleTemplate* getScaleTemplate(int id) noexcept;

    // The octave a user tuning octave receives from template id: entries 60 to 71 of the table,
    // each note taken as an offset from 60, folded into -12..23 by whole octaves and stored as a
    // 7-bit two's complement byte; the fraction bytes are kept. Returns false and leaves out
    // untouched when the id is outside 1 to 23.
    static bool getOctaveTemplate(int id, TuneOctTemplate& out) noexcept;

    // The name the template dialog shows for id, or null when the id is outside 1 to 23.
    static const char* getName(int id) noexcept;
};
} // namespace x52718_data
