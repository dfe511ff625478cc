#pragma once

#include "data/TuneScaleData.h"
#include "files/FileWriter.h"

namespace x52718_file
{
// Writes one tuning scale.
class TuneScaleFileWriter : public file::FileWriter
{
public:
    explicit TuneScaleFileWriter(const x52718_data::TuneScaleData* recordToWrite) : file::FileWriter(recordToWrite) {}
    ~TuneScaleFileWriter() override = default;

    int write(const juce::File& file) override;
};
} // namespace x52718_file
