#pragma once

#include "files/TuningScalaFileWriter.h"

namespace x52718_file
{
// Exports the user octave of the selected tuning slot (octave 0 while a scale slot is selected)
// as a Scala scale of 12 notes.
class OctScalaFileWriter : public TuningScalaFileWriter<x52718_data::TuneOctData>
{
public:
    // The cents value of pitch class 0 of the octave last exported.
    static inline float& octaveExportOffset = exportOffset;
};
} // namespace x52718_file
