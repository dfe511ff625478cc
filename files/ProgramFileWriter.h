/*
 * Declares the writer that turns one ProgramData record into a program file.
 */
#pragma once

#include "data/ProgramData.h"
#include "files/FileWriter.h"

namespace x52718_file
{
// Writes one program.
class ProgramFileWriter : public file::FileWriter
{
public:
    // write dereferences the record given here, so it must still exist, and not be null, when
    // write runs.
    explicit ProgramFileWriter(const x52718_data::ProgramData* recordToWrite) : file::FileWriter(recordToWrite) {}
    ~ProgramFileWriter() override = default;

    int write(const juce::File& file) override;
};
} // namespace x52718_file
