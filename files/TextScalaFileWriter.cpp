/*
 * Collects named byte entries in two lists, scales and keyboard maps, and writes one list as a
 * file: a comment line with the target's file name, then each entry's bytes in insertion order.
 */
#include "files/TextScalaFileWriter.h"

#include "files/AtomicFileWriter.h"
#include "files/FileResultCodes.h"

#include <algorithm>
#include <cstdio>

namespace x52718_file
{
namespace
{
// Size of each copy step into the in-memory text.
constexpr size_t copyChunkBytes = 2048;
} // namespace

void TextScalaFileWriter::addScalaDataEntry(const juce::String& name, const juce::MemoryBlock& bytes)
{
    scalaEntries.push_back(std::make_unique<DataEntry>(name, bytes));
}

void TextScalaFileWriter::addDataEntry(const juce::String& name, const juce::MemoryBlock& bytes)
{
    mapEntries.push_back(std::make_unique<DataEntry>(name, bytes));
}

int TextScalaFileWriter::writeScalaToFile(const juce::File& target) const { return writeEntries(scalaEntries, target); }

int TextScalaFileWriter::writeToFile(const juce::File& target) const { return writeEntries(mapEntries, target); }

int TextScalaFileWriter::writeEntries(const std::vector<std::unique_ptr<DataEntry>>& entries, const juce::File& target)
{
    juce::MemoryOutputStream text;
    // A line break in the name would end the comment line early and turn the rest of the name
    // into the scale's description.
    const auto name = target.getFileName().replaceCharacters("\r\n", "  ");
    text << "! ";
    // The name goes out as its UTF-8 bytes; when the file is read back, ScalaTextReader skips any
    // byte from 0x80 up.
    text.write(name.toRawUTF8(), name.getNumBytesAsUTF8());
    text << "\r\n";

    for (const auto& entry : entries)
    {
        const auto* bytes = static_cast<const char*>(entry->data.getData());
        for (size_t done = 0; done < entry->data.getSize();)
        {
            const size_t chunk = std::min(copyChunkBytes, entry->data.getSize() - done);
            std::printf("byteRead:%04d\r\n", static_cast<int>(chunk));
            // A failed append to the memory stream ends the export before the target file is
            // touched.
            if (! text.write(bytes + done, chunk))
                return FileWriteError::WriteData;
            done += chunk;
        }
    }
    std::fflush(stdout);

    // The finished text goes to the file in one call, and that call's result code is the export's
    // result.
    return file::AtomicFileWriter::write(target, text.getData(), text.getDataSize());
}
} // namespace x52718_file
