#pragma once

#include "data/Data.h"

#include <juce_core/juce_core.h>

namespace file
{
// Base of every file reader and importer: reads one file into the record it was given.
class FileReader
{
public:
    explicit FileReader(data::Data* recordToFill) : record(recordToFill) {}
    virtual ~FileReader() = default;

    // A read result code; 0 when the file was read.
    virtual int read(const juce::File& file) = 0;

protected:
    data::Data* record; // not owned; the caller keeps it alive while the reader is used
};
} // namespace file
