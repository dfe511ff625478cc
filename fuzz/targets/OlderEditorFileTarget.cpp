/*
 * Fuzz target that hands the raw input to the older editor's importer, which fills a fresh
 * library. The input is wrapped in a memory stream that keeps no copy of the bytes.
 */
#include "data/LibraryData.h"
#include "files/TonewrightLibraryDataImporter.h"
#include "fuzz/FuzzTargets.h"

#include <memory>

// The older editor's all-data file.
int fuzz::olderEditorFile(const uint8_t* data, size_t size)
{
    auto library = std::make_unique<x52718_data::LibraryData>();
    juce::MemoryInputStream stream(data, size, false);
    x52718_file::TonewrightLibraryDataImporter(library.get()).read(stream);
    return 0;
}
