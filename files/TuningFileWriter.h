/*
 * Declares a file writer templated on tuning kind whose record pointer goes to the FileWriter
 * base; write() casts and dereferences it, so it must still be valid when write() runs.
 */
#pragma once

#include "data/TuneOctData.h"
#include "data/TuneScaleData.h"
#include "data/TuningKind.h"
#include "files/FileWriter.h"

namespace x52718_file
{
// Writes one tuning of the kind.
template <x52718_data::TuneKind kind>
class TuningFileWriter : public file::FileWriter
{
public:
    using Record = x52718_data::TuneRecord<kind>;

    explicit TuningFileWriter(const Record* recordToWrite) : file::FileWriter(recordToWrite) {}
    ~TuningFileWriter() override = default;

    int write(const juce::File& file) override;
};

// The definitions are instantiated in TuningFileWriter.cpp; these declarations keep other files
// from instantiating the template themselves.
extern template class TuningFileWriter<x52718_data::TuneKind::scale>;
extern template class TuningFileWriter<x52718_data::TuneKind::octave>;
} // namespace x52718_file
