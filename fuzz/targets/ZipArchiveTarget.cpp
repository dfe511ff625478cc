#include "files/MemoryBasedZipUncompressor.h"
#include "fuzz/FuzzTargets.h"

// The zip layer alone: directory, local headers, inflation and the caps.
int fuzz::zipArchive(const uint8_t* data, size_t size)
{
    MemoryBasedZipUncompressor archive(scratchFile(data, size, ".zip"));
    archive.uncompressAllEntries();
    return 0;
}
