#pragma once

#include "data/TuneOctData.h"
#include "files/FileReader.h"

namespace x52718_file
{
// Reads the first tuning octave of a file (the sibling models' too); the target keeps its texts.
class TuneOctFileReader : public file::FileReader
{
public:
    explicit TuneOctFileReader(x52718_data::TuneOctData* recordToFill) : file::FileReader(recordToFill) {}
    ~TuneOctFileReader() override = default;

    int read(const juce::File& file) override;
};
} // namespace x52718_file
