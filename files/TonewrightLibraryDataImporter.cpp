/*
 * Imports the older editor's all-data file. read(File) loads the file into memory under a size
 * cap; read(stream) checks the file header and then walks three chunks, handing the program set to
 * readProgramSet and the global chunk to readGlobalData. Both fill a staged copy of the target
 * library, and any error returns before the copy is assigned back. Positions are recomputed from a
 * chunk's start plus the 32-byte header plus its stored data size, so a chunk's payload may be
 * longer than what is read.
 */
#include "files/TonewrightLibraryDataImporter.h"

#include "data/LibraryData.h"
#include "files/FileResultCodes.h"
#include "files/TonewrightFileHeaderReaderWriter.h"
#include "platform/RegularFile.h"

#include <array>
#include <memory>

namespace x52718_file
{
namespace
{
constexpr int chunkHeaderMissing = FileReadError::InvalidType1;
constexpr int fileHeaderMissing = FileReadError::InvalidType2;
constexpr int notAnAllDataFile = FileReadError::InvalidType3;
constexpr int programSetHeaderMissing = FileReadError::InvalidType4;
constexpr int programHeaderMissing = FileReadError::InvalidType5;
constexpr int notAProgramChunk = FileReadError::InvalidType6;
constexpr int globalHeaderMissing = FileReadError::InvalidType7;
constexpr int globalHeaderChanged = FileReadError::InvalidType8;
constexpr int dataCutShort = FileReadError::ReadData;
constexpr int wrongProgramCount = FileReadError::InvalidProgramNumber;

constexpr const char* allDataTag = "2718AllD";
constexpr const char* programSetTag = "2718PrgS";
constexpr const char* programTag = "2718PrgD";
constexpr const char* globalTag = "2718GlbD";

// A program set must declare exactly this many programs; the favourites are eight bytes at offset
// 64 of the 96-byte global data.
constexpr int programCount = 200;
constexpr int globalDataBytes = 96;
constexpr int favoritesOffset = 64;

constexpr juce::int64 headerBytes = TonewrightFileHeaderReaderWriter::headerBytes;

// Data beyond the file's end reads as zeros, never as bytes of an earlier field.
template <size_t N>
std::array<juce::uint8, N> readField(juce::InputStream& stream)
{
    std::array<juce::uint8, N> bytes {};
    stream.read(bytes.data(), static_cast<int>(N));
    return bytes;
}

// A text field: its bytes up to the first zero byte, each one ISO 8859-1 character.
template <size_t N>
juce::String latin1Text(const std::array<juce::uint8, N>& bytes)
{
    juce::String text;
    for (auto b : bytes)
    {
        if (b == 0)
            break;
        text += juce::String::charToString(static_cast<juce::juce_wchar>(b));
    }
    return text;
}

int readProgramSet(juce::InputStream& stream, juce::int64 chunkStart, x52718_data::LibraryData& library)
{
    stream.setPosition(chunkStart);
    TonewrightFileHeaderReaderWriter set;
    if (set.readHeader(stream) != 0)
        return programSetHeaderMissing;
    // read has already checked this chunk's tag, so only the count is checked here.
    if (set.count != static_cast<juce::uint32>(programCount))
        return wrongProgramCount;

    stream.setPosition(chunkStart + headerBytes);
    for (int k = 0; k < programCount; ++k)
    {
        const auto programStart = stream.getPosition();
        TonewrightFileHeaderReaderWriter header;
        if (header.readHeader(stream) != 0)
            return programHeaderMissing;
        if (! header.hasTag(programTag))
            return notAProgramChunk;
        // Program data starts right after the 32-byte header, whatever header size the header
        // itself records.
        stream.setPosition(programStart + headerBytes);

        auto& program = library.programData[static_cast<size_t>(k)];
        juce::MemoryBlock binary;
        // A program whose binary is cut short fails the whole import; the staged library may
        // already hold earlier programs, but it is discarded.
        if (stream.readIntoMemoryBlock(binary, x52718_data::ProgramData::binarySize)
            != x52718_data::ProgramData::binarySize)
            return dataCutShort;
        program.setBinary(binary);

        // Layout after the binary: 32 skipped bytes, programmer text of 24 bytes, comment of 64
        // bytes, then 24 skipped bytes.
        stream.skipNextBytes(32);
        program.information.programmer = latin1Text(readField<24>(stream));
        program.information.comment = latin1Text(readField<64>(stream));
        stream.skipNextBytes(24);

        // The next program starts dataSize bytes after this header, however much of the payload
        // was read.
        stream.setPosition(programStart + headerBytes + header.dataSize);
    }
    return FileReadError::NoError;
}

int readGlobalData(juce::InputStream& stream, juce::int64 chunkStart, x52718_data::LibraryData& library)
{
    stream.setPosition(chunkStart);
    TonewrightFileHeaderReaderWriter global;
    if (global.readHeader(stream) != 0)
        return globalHeaderMissing;
    if (! global.hasTag(globalTag))
        return globalHeaderChanged;

    stream.setPosition(chunkStart + headerBytes);
    std::array<juce::uint8, globalDataBytes> bytes {};
    if (stream.read(bytes.data(), globalDataBytes) != globalDataBytes)
        return dataCutShort;
    // Favourite slot i takes byte 64 + i; the other global bytes are not used.
    for (size_t i = 0; i < 8; ++i)
        library.favoriteData.programNumbers[i] = bytes[favoritesOffset + i];
    return FileReadError::NoError;
}
} // namespace

TonewrightLibraryDataImporter::TonewrightLibraryDataImporter(x52718_data::LibraryData* target)
    : file::FileReader(target)
{
}

int TonewrightLibraryDataImporter::read(const juce::File& file)
{
    // A real file is about 100 KB; one beyond the cap is no file of the older editor.
    constexpr size_t maxFileBytes = 16 * 1024 * 1024;
    juce::MemoryBlock bytes;
    switch (platform::readRegularFile(file, maxFileBytes, bytes))
    {
        case platform::FileRead::read: break;
        case platform::FileRead::tooLarge: return notAnAllDataFile;
        case platform::FileRead::notReadable: return FileReadError::OpenFile;
    }
    // With false, the stream reads the block in place; bytes outlives the stream because both live
    // in this scope.
    juce::MemoryInputStream stream(bytes, false);
    return read(stream);
}

int TonewrightLibraryDataImporter::read(juce::InputStream& stream)
{
    auto& target = *static_cast<x52718_data::LibraryData*>(record);
    // Staged copy: a failure anywhere below leaves target unchanged.
    auto staged = std::make_unique<x52718_data::LibraryData>(target);
    auto& library = *staged;

    const auto fileStart = stream.getPosition();
    TonewrightFileHeaderReaderWriter fileHeader;
    if (fileHeader.readHeader(stream) != 0)
        return fileHeaderMissing;
    if (! fileHeader.hasTag(allDataTag))
        return notAnAllDataFile;
    stream.setPosition(fileStart + headerBytes);

    // Exactly three chunks are visited; a chunk with neither known tag is skipped by its data
    // size.
    for (int chunk = 0; chunk < 3; ++chunk)
    {
        const auto chunkStart = stream.getPosition();
        TonewrightFileHeaderReaderWriter header;
        // A file with fewer than three chunks ends in chunkHeaderMissing, because readHeader fails
        // only when no tag byte is left.
        if (header.readHeader(stream) != 0)
            return chunkHeaderMissing;
        stream.setPosition(chunkStart);

        int code = FileReadError::NoError;
        if (header.hasTag(programSetTag))
            code = readProgramSet(stream, chunkStart, library);
        else if (header.hasTag(globalTag))
            code = readGlobalData(stream, chunkStart, library);
        if (code != FileReadError::NoError)
            return code;

        stream.setPosition(chunkStart + headerBytes + header.dataSize);
    }

    // Only now does the target take the fully read library.
    target = library;
    return FileReadError::NoError;
}
} // namespace x52718_file
