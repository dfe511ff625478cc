#pragma once

#include "data/TuneOctData.h"
#include "data/TuneScaleData.h"

#include <type_traits>

namespace x52718_midi
{
// The two kinds of user tuning the instrument keeps in six slots each. Their exchanges differ
// only in the record, the function codes of their messages and their names, so each exchange
// is written once, as a template over the kind, and both names stay as aliases of it.
enum class TuneKind
{
    scale,
    octave
};

template <TuneKind kind>
using TuneRecord = std::conditional_t<kind == TuneKind::scale, x52718_data::TuneScaleData, x52718_data::TuneOctData>;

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
} // namespace x52718_midi
