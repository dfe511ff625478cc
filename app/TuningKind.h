#pragma once

#include "app/LiveTuningSends.h"
#include "app/TuningState.h"
#include "data/DataCenter.h"

#include <type_traits>

// What sets a user tuning octave apart from a user tuning scale, for the code that is written
// once for both (the working-copy models and their undo actions). Each member gives the
// octave's answer and the scale's side by side. Message thread only, like the state it names.
template <typename Record>
struct TuningKind
{
    static constexpr x52718_data::TuneKind kind = x52718_data::kindOf<Record>;
    static constexpr bool isOctave = kind == x52718_data::TuneKind::octave;
    static_assert(isOctave || std::is_same_v<Record, x52718_data::TuneScaleData>);

    using RecordType = Record;
    using EditBuffer = std::conditional_t<isOctave, TuneOctEditBuffer, TuneScaleEditBuffer>;

    static Record& working() noexcept
    {
        if constexpr (isOctave)
            return workingTuneOct;
        else
            return workingTuneScale;
    }

    static EditBuffer& editBuffer() noexcept
    {
        if constexpr (isOctave)
            return tuneOctEditBuffer;
        else
            return tuneScaleEditBuffer;
    }

    // The user record a tuning slot byte stands for.
    static int slotOf(juce::uint8 tuningSlot) noexcept
    {
        return isOctave ? octaveSlotOf(tuningSlot) : scaleSlotOf(tuningSlot);
    }

    // User record `slot` of the library; a number out of range answers the library's spare.
    static Record& libraryRecord(int slot)
    {
        auto& library = x52718_data::DataCenter::getInstance()->libraryData;
        if constexpr (isOctave)
            return library.getTuneOctData(slot);
        else
            return library.getTuneScaleData(slot);
    }

    // Hands a tuning to the instrument's edit buffer.
    static void sendLive(const Record& record)
    {
        auto* sends = application::LiveTuningSends::getInstance();
        if constexpr (isOctave)
            sends->sendOctave(record);
        else
            sends->sendScale(record);
    }

    // The undo transaction that stores an edit buffer, and the store's name in its message
    // about a slot out of range.
    static constexpr const char* pasteTransaction = isOctave ? "PasteTuneOct" : "PasteTuneScale";
    static constexpr const char* storeName = isOctave ? "setTuneOctToTuningList" : "setTuneScaleToTuningList";
};
