#pragma once

#include "files/FileReader.h"

#include <juce_core/juce_core.h>

namespace x52718_data
{
class LibraryData;
}

namespace x52718_file
{
// Reads the older editor's all-data file (".svtne_all") into a library: the 200 programs with
// their programmer and comment texts, and the eight favourite slots. Tunings are not part of
// such a file. The file is read into a copy of the target, which takes it over only when the
// whole file was read, so a failed import leaves the target as it was.
class TonewrightLibraryDataImporter : public file::FileReader
{
public:
    explicit TonewrightLibraryDataImporter(x52718_data::LibraryData* target);
    ~TonewrightLibraryDataImporter() override = default;

    // A read result code: NoError read; OpenFile the file cannot be opened; InvalidType1 to
    // InvalidType8 a chunk header is missing or wrong; ReadData the file ends inside a program's
    // data or the global data; InvalidProgramNumber a program set does not hold 200 programs.
    int read(const juce::File& file) override;

    // The same on a stream.
    int read(juce::InputStream& stream);
};
} // namespace x52718_file
