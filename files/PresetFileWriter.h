#pragma once

#include "data/PresetData.h"
#include "files/FileWriter.h"

namespace x52718_file
{
// Writes a preset library: its information and all 200 programs.
class PresetFileWriter : public file::FileWriter
{
public:
    explicit PresetFileWriter(const x52718_data::PresetData* recordToWrite) : file::FileWriter(recordToWrite) {}
    ~PresetFileWriter() override = default;

    int write(const juce::File& file) override;
};
} // namespace x52718_file
