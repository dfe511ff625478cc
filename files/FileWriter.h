#pragma once

#include "data/Data.h"

#include <juce_core/juce_core.h>

namespace file
{
// Base of every file writer and exporter: writes the record it was given to one file.
class FileWriter
{
public:
    explicit FileWriter(const data::Data* recordToWrite) : record(recordToWrite) {}
    virtual ~FileWriter() = default;

    // A write result code; 0 when the file was written.
    virtual int write(const juce::File& file) = 0;

protected:
    const data::Data* record; // not owned
};
} // namespace file
