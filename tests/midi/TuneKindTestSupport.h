#pragma once

#include "midi/TuneKind.h"
#include "tests/support/InstrumentRig.h"

#include <gtest/gtest.h>

#include <type_traits>

namespace proto_test
{
// The scale and octave exchanges run the same steps; a typed test runs them once for each kind,
// named after it ("…<proto_test::Scale>").
struct Scale : std::integral_constant<x52718_midi::TuneKind, x52718_midi::TuneKind::scale> {};
struct Octave : std::integral_constant<x52718_midi::TuneKind, x52718_midi::TuneKind::octave> {};
using TuneKinds = ::testing::Types<Scale, Octave>;

// The simulated instrument's side of one kind: its requests, its slots and its edit buffer.
template <x52718_midi::TuneKind kind>
struct InstrumentTunings
{
    using Instrument = svtn_test::SimulatedInstrument;

    static constexpr Request dump = x52718_midi::forKind<kind>(Request::scaleDump, Request::octaveDump);
    static constexpr Request write = x52718_midi::forKind<kind>(Request::scaleWrite, Request::octaveWrite);
    static constexpr size_t size = x52718_midi::TuneRecord<kind>::binarySize;

    static Bytes stored(const Instrument& instrument, int slot)
    {
        return (instrument.*x52718_midi::forKind<kind>(&Instrument::getScale, &Instrument::getOctave))(slot);
    }
    static void store(Instrument& instrument, int slot, const Bytes& bytes)
    {
        (instrument.*x52718_midi::forKind<kind>(&Instrument::setScale, &Instrument::setOctave))(slot, bytes);
    }
    static Bytes editBuffer(const Instrument& instrument)
    {
        return (instrument.*x52718_midi::forKind<kind>(&Instrument::getEditScale, &Instrument::getEditOctave))();
    }
};
} // namespace proto_test
