#pragma once

#include "data/TuneOctData.h"
#include "files/FileWriter.h"

namespace x52718_file
{
// Writes one tuning octave.
class TuneOctFileWriter : public file::FileWriter
{
public:
    explicit TuneOctFileWriter(const x52718_data::TuneOctData* recordToWrite) : file::FileWriter(recordToWrite) {}
    ~TuneOctFileWriter() override = default;

    int write(const juce::File& file) override;
};
} // namespace x52718_file
