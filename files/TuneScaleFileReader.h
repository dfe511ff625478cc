#pragma once

#include "data/TuneScaleData.h"
#include "files/FileReader.h"

namespace x52718_file
{
// Reads the first tuning scale of a file (the sibling models' too); the target keeps its texts.
class TuneScaleFileReader : public file::FileReader
{
public:
    explicit TuneScaleFileReader(x52718_data::TuneScaleData* recordToFill) : file::FileReader(recordToFill) {}
    ~TuneScaleFileReader() override = default;

    int read(const juce::File& file) override;
};
} // namespace x52718_file
