#pragma once

#include "data/ProgramData.h"
#include "files/FileReader.h"

namespace x52718_file
{
// Reads the first program of a program file.
class ProgramFileReader : public file::FileReader
{
public:
    explicit ProgramFileReader(x52718_data::ProgramData* recordToFill) : file::FileReader(recordToFill) {}
    ~ProgramFileReader() override = default;

    int read(const juce::File& file) override;
};
} // namespace x52718_file
