#include "data/LibraryData.h"
#include "files/LibraryFileReader.h"
#include "fuzz/FuzzTargets.h"

#include <memory>

// A whole library file: the zip layer, the manifest and every item document.
int fuzz::libraryFile(const uint8_t* data, size_t size)
{
    auto library = std::make_unique<x52718_data::LibraryData>();
    x52718_file::LibraryFileReader(library.get()).read(scratchFile(data, size, ".svtnlib"));
    return 0;
}
