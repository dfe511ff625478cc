#pragma once

#include "data/LibraryData.h"
#include "midi/LiveSendSink.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace tuning_test
{
using Entry = std::array<juce::uint8, 3>;

// Stands in for the live senders while it exists: every scale and octave the communication
// manager accepts for the instrument, in order.
class RecordedTuningSends : public x52718_midi::LiveSendSink
{
public:
    RecordedTuningSends();
    ~RecordedTuningSends() override;

    void queueCurrentProgram(const x52718_data::ProgramData&) override {}
    void queueCurrentTuneScale(const x52718_data::TuneScaleData& scale) override;
    void queueCurrentTuneOct(const x52718_data::TuneOctData& octave) override;

    std::vector<std::vector<juce::uint8>> scales;
    std::vector<std::vector<juce::uint8>> octaves;
};

// A fresh library (every scale and octave slot equal-tempered), an empty undo history, the
// editor's slot and page at their start values (user scale 1, page 5) loaded into the working
// copy, the tuning tab hidden, no exchange running and no tuning remembered as sent.
class TuningFixture : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    static x52718_data::LibraryData& library();
    static Entry libraryScaleEntry(int scale, int index);
    static Entry libraryOctaveEntry(int octave, int index);
    static Entry workingEntry(int index); // of the edited tuning
    static void setLibraryScaleEntry(int scale, int index, Entry entry);
    static void setLibraryOctaveEntry(int octave, int index, Entry entry);

    // Delivers the undo manager's change message and the pending library change notice.
    static void flushMessages();
    // The names of the steps that can be undone, newest first.
    static juce::StringArray undoNames();
};
} // namespace tuning_test
