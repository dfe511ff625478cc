#pragma once

#include "data/TuneOctData.h"
#include "data/TuneScaleData.h"
#include "files/FileWriter.h"

#include <juce_core/juce_core.h>

#include <type_traits>

namespace x52718_file
{
// Exports the user tuning of the selected tuning slot as a Scala scale: an octave of 12 notes
// or a scale of 128 (Record says which). A slot of the other kind exports record 0 of this
// kind. The two exports differ only in their record, names and period, so the export is
// written once and both names stay as thin classes over it (below).
template <typename Record>
class TuningScalaFileWriter : public file::FileWriter
{
public:
    static constexpr bool isOctave = std::is_same_v<Record, x52718_data::TuneOctData>;
    static_assert(isOctave || std::is_same_v<Record, x52718_data::TuneScaleData>);

    TuningScalaFileWriter() : file::FileWriter(nullptr) {}
    ~TuningScalaFileWriter() override = default;

    // A write result code: NoError written, DeleteFile the existing file cannot be replaced,
    // OpenFile the target cannot be opened, WriteData writing failed.
    int write(const juce::File& target) override;

    // The cents value of the first entry of the tuning last exported; the keyboard-map export
    // that follows a scale export reads it.
    static inline float exportOffset = 0.0f;
};

extern template class TuningScalaFileWriter<x52718_data::TuneOctData>;
extern template class TuningScalaFileWriter<x52718_data::TuneScaleData>;

// The user octave of the selected tuning slot (octave 0 while a scale slot is selected).
class OctScalaFileWriter : public TuningScalaFileWriter<x52718_data::TuneOctData>
{
public:
    // The cents value of pitch class 0 of the octave last exported.
    static inline float& octaveExportOffset = exportOffset;
};

// The user scale of the selected tuning slot (scale 0 while an octave slot is selected).
class ScaleScalaFileWriter : public TuningScalaFileWriter<x52718_data::TuneScaleData>
{
public:
    // The cents value of note 0 of the scale last exported.
    static inline float& scaleExportOffset = exportOffset;
};
} // namespace x52718_file
