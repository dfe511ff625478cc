#pragma once

namespace ui
{
// The height of a program list row from the preference "ProgramListHeight". The stored value is
// never changed; only its use is bounded, so a bad preferences file cannot make rows vanish or
// grow beyond any screen.
class ProgramListRowHeight
{
public:
    static constexpr int minimum = 1;
    static constexpr int maximum = 1000;

    // The preference as stored, read as an integer (0 when missing or not a number).
    static int storedValue();
    // The stored value clamped to minimum..maximum; minimum when the preference is missing.
    static int fromPreferences();
    // Below 2 (including a non-numeric value, which reads as 0) gives minimum; above maximum
    // gives maximum.
    static int clamp(int stored) noexcept;
};
} // namespace ui
