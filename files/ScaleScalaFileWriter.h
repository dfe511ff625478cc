#pragma once

#include "files/TuningScalaFileWriter.h"

namespace x52718_file
{
// Exports the user scale of the selected tuning slot (scale 0 while an octave slot is selected)
// as a Scala scale of 128 notes.
class ScaleScalaFileWriter : public TuningScalaFileWriter<x52718_data::TuneScaleData>
{
public:
    // The cents value of note 0 of the scale last exported.
    static inline float& scaleExportOffset = exportOffset;
};
} // namespace x52718_file
