#pragma once

#include "app/ApplicationUndoManager.h"
#include "data/LibraryData.h"
#include "midi/LiveSendSink.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace edits_test
{
// A library in which every record differs from its default and from every other record, with
// information texts everywhere, so that any write to the wrong place shows.
x52718_data::LibraryData makeDistinctLibrary();

// Every record of both libraries, the spare records included: binaries, MD5 strings, texts and
// favourites. Names the first difference.
::testing::AssertionResult sameLibrary(const x52718_data::LibraryData& expected,
                                       const x52718_data::LibraryData& actual);

// Puts the live library into the state of makeDistinctLibrary() (texts included), empties the
// undo history with the start-up limits, clears the edited flag and hides the tuning tab.
void resetEditingState();

// The live library, the edited flag and the one undo manager.
x52718_data::LibraryData& liveLibrary();
bool isEdited();
application::ApplicationUndoManager& undoManager();

// Delivers the pending change message of the undo manager and the pending notifications of
// the edited flag and the three working copies, in that order.
void flushMessages();

// Stands in for the live senders while it exists: records every value the communication
// manager accepts for the instrument's edit buffers, in order.
class RecordedLiveSends : public x52718_midi::LiveSendSink
{
public:
    enum class Kind
    {
        program,
        tuneScale,
        tuneOct
    };

    struct Sent
    {
        Kind kind;
        std::vector<juce::uint8> binary;
        juce::String md5;
        juce::String programmer; // programs only
    };

    RecordedLiveSends();
    ~RecordedLiveSends() override;

    void queueCurrentProgram(const x52718_data::ProgramData& program) override;
    void queueCurrentTuneScale(const x52718_data::TuneScaleData& scale) override;
    void queueCurrentTuneOct(const x52718_data::TuneOctData& octave) override;

    std::vector<Sent> sent;
};

// Standard output written while fn runs.
template <typename Fn>
std::string capturedStdout(Fn&& fn)
{
    ::testing::internal::CaptureStdout();
    fn();
    return ::testing::internal::GetCapturedStdout();
}
} // namespace edits_test
