#pragma once

#include <type_traits>
#include <utility>

namespace x52718_data
{
class TuneScaleData;
class TuneOctData;

// The two kinds of user tuning the instrument keeps in six slots each. Records, files and
// exchanges differ only in the record, a few names and codes, so each is written once over the
// kind. This header is the one model of the kind: the layers above build on it.
enum class TuneKind
{
    scale,
    octave
};

template <TuneKind kind>
using TuneRecord = std::conditional_t<kind == TuneKind::scale, TuneScaleData, TuneOctData>;

// The kind of a record type.
template <typename Record>
constexpr TuneKind kindOf = std::is_same_v<Record, TuneOctData> ? TuneKind::octave : TuneKind::scale;

// The scale's value or the octave's. Names and texts are written out whole at each use, so
// that a search for one leads to the code that uses it.
template <TuneKind kind, typename Value>
constexpr Value forKind(Value scale, Value octave)
{
    return kind == TuneKind::scale ? scale : octave;
}

// The library's six user records of the kind (Library is a LibraryData, const or not).
template <TuneKind kind, typename Library>
auto& libraryTunings(Library& library)
{
    if constexpr (kind == TuneKind::scale)
        return library.tuneScaleData;
    else
        return library.tuneOctData;
}

// The tuning editor numbers its twelve slots in one byte: 0 to 5 are user octaves 1 to 6, 6 to
// 11 user scales 1 to 6.
constexpr int userSlotCount = 6;
constexpr int firstScaleSlot = userSlotCount;
constexpr int tuningSlotCount = 2 * userSlotCount;

// Whether a tuning slot names a user octave rather than a user scale.
constexpr bool isOctaveSlot(int tuningSlot) noexcept { return tuningSlot < firstScaleSlot; }

constexpr TuneKind kindOfSlot(int tuningSlot) noexcept
{
    return isOctaveSlot(tuningSlot) ? TuneKind::octave : TuneKind::scale;
}

// The user octave a tuning slot stands for: the slot itself below 6, else octave 0.
constexpr int octaveSlotOf(int tuningSlot) noexcept { return isOctaveSlot(tuningSlot) ? tuningSlot : 0; }

// The user scale a tuning slot stands for: the slot minus 6 from 6 on, else scale 0.
constexpr int scaleSlotOf(int tuningSlot) noexcept { return isOctaveSlot(tuningSlot) ? 0 : tuningSlot - firstScaleSlot; }

// The tuning slot of user scale `scale` (0 to 5).
constexpr int tuningSlotOfScale(int scale) noexcept { return firstScaleSlot + scale; }

// Calls action(std::integral_constant<TuneKind, kind>, userRecord) with the kind of the tuning
// slot and the user record it stands for, so that code written once over the kind needs no
// branch of its own.
template <typename Action>
decltype(auto) forSlotKind(int tuningSlot, Action&& action)
{
    if (isOctaveSlot(tuningSlot))
        return std::forward<Action>(action)(std::integral_constant<TuneKind, TuneKind::octave> {},
                                            octaveSlotOf(tuningSlot));
    return std::forward<Action>(action)(std::integral_constant<TuneKind, TuneKind::scale> {}, scaleSlotOf(tuningSlot));
}
} // namespace x52718_data
