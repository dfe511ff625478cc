/*
 * Builds zip archives byte by byte from RawEntry records, whose declared sizes, checksums and
 * header offsets may differ from the truth. It also builds raw deflate streams and documents
 * shaped to load an unpacker. buildZip writes the local entries, then the central directory, then
 * the end record, and flipBitInEntry walks that same layout back to corrupt one entry's data. run
 * collects a child process's output under a time limit, and runPython hands it a script written to
 * a temporary file.
 */
#include "tests/support/ZipTestSupport.h"

#include "files/MemoryBasedZipBuilder.h"

#include <cstdio>

namespace files_test
{
juce::MemoryBlock bytesOf(const juce::String& text)
{
    return juce::MemoryBlock(text.toRawUTF8(), text.getNumBytesAsUTF8());
}

bool sameBytes(const juce::MemoryBlock& a, const juce::MemoryBlock& b)
{
    // Empty blocks compare equal on size alone, so memcmp never sees their data pointers.
    return a.getSize() == b.getSize() && (a.isEmpty() || memcmp(a.getData(), b.getData(), a.getSize()) == 0);
}

juce::MemoryBlock deflateRaw(const juce::MemoryBlock& data)
{
    juce::MemoryOutputStream out;
    {
        juce::GZIPCompressorOutputStream z(out, 9, juce::GZIPCompressorOutputStream::windowBitsRaw);
        if (! data.isEmpty())
            z.write(data.getData(), data.getSize());
        z.flush();
    }
    return out.getMemoryBlock();
}

juce::MemoryBlock buildZip(const std::vector<RawEntry>& entries, const std::string& comment)
{
    juce::MemoryOutputStream out;
    std::vector<juce::int64> offsets;
    std::vector<juce::MemoryBlock> stored;
    std::vector<juce::uint32> crcs;

    for (const auto& e : entries)
    {
        // Data marked alreadyDeflated is stored as given, yet method 8 is still written whenever
        // deflate is set.
        stored.push_back(e.deflate && ! e.alreadyDeflated ? deflateRaw(e.data) : e.data);
        // The CRC-32 covers the uncompressed data unless the entry declares its own value.
        crcs.push_back(e.declaredChecksum >= 0 ? (juce::uint32) e.declaredChecksum
                                               : MemoryBasedZipBuilder::updateCrc32(0, e.data.getData(), e.data.getSize()));
        // Every entry records an offset, even one with no local entry, so offsets stays indexed
        // like entries.
        offsets.push_back(out.getPosition());
        if (! e.writeLocalEntry)
            continue;
        // Local header: flags, time and date are zero, the method is 8 for deflate or 0 for
        // stored, then come the checksum and the true stored and uncompressed sizes; the declared
        // size overrides apply only in the directory record.
        out.writeInt(0x04034B50);
        out.writeShort(20);
        out.writeShort(0);
        out.writeShort(e.deflate ? 8 : 0);
        out.writeShort(0);
        out.writeShort(0);
        out.writeInt((int) crcs.back());
        out.writeInt((int) stored.back().getSize());
        out.writeInt((int) e.data.getSize());
        out.writeShort((short) e.name.size());
        out.writeShort(0);
        out.write(e.name.data(), e.name.size());
        out << stored.back();
    }

    // The directory follows the last local entry; its start and length go into the end record.
    const auto directoryStart = out.getPosition();
    for (size_t i = 0; i < entries.size(); ++i)
    {
        const auto& e = entries[i];
        out.writeInt(0x02014B50);
        out.writeShort(20);
        out.writeShort(20);
        out.writeShort(0);
        out.writeShort(e.deflate ? 8 : 0);
        out.writeShort(0);
        out.writeShort(0);
        out.writeInt((int) crcs[i]);
        out.writeInt((int) (e.declaredCompressedSize >= 0 ? e.declaredCompressedSize : (juce::int64) stored[i].getSize()));
        out.writeInt((int) (e.declaredUncompressedSize >= 0 ? e.declaredUncompressedSize : (juce::int64) e.data.getSize()));
        out.writeShort((short) e.name.size());
        out.writeShort(0);
        out.writeShort(0);
        out.writeShort(0);
        out.writeShort(0);
        out.writeInt(0);
        // An overridden offset lets several directory records point at one local entry.
        out.writeInt((int) (e.localHeaderOffset >= 0 ? e.localHeaderOffset : offsets[i]));
        out.write(e.name.data(), e.name.size());
    }
    const auto directoryEnd = out.getPosition();

    out.writeInt(0x06054B50);
    out.writeShort(0);
    out.writeShort(0);
    // Entry counts are written as 16-bit values.
    out.writeShort((short) entries.size());
    out.writeShort((short) entries.size());
    out.writeInt((int) (directoryEnd - directoryStart));
    out.writeInt((int) directoryStart);
    // The end record has 22 bytes before the comment; flipBitInEntry relies on this comment being
    // empty.
    out.writeShort((short) comment.size());
    out.write(comment.data(), comment.size());
    return out.getMemoryBlock();
}

juce::MemoryBlock informationOfDistinctNames(int first, int count)
{
    juce::String text = "<sorvatone_ProgramInformation>";
    // For example, first 3 and count 2 give <n3/><n4/> inside the root element.
    for (int n = first; n < first + count; ++n)
        text << "<n" << n << "/>";
    return bytesOf(text + "</sorvatone_ProgramInformation>");
}

juce::MemoryBlock emptyBlocksThen(size_t streamBytes, const std::string& tail)
{
    juce::MemoryOutputStream out;
    // Each write adds one 5-byte empty non-final block, and the loop stops once the final block (5
    // header bytes plus the tail) would reach streamBytes. For streamBytes 100 and a 3-byte tail
    // it stops at 90 bytes, so the stream is 98 bytes in all.
    while (out.getDataSize() + 10 + tail.size() < streamBytes)
        out.write("\x00\x00\x00\xff\xff", 5);
    // A final stored block of the tail: its length, then the length's complement.
    const auto length = (juce::uint16) tail.size();
    out.writeByte(1);
    // The length and its complement are 16-bit, so a tail is limited to 65535 bytes.
    out.writeShort((short) length);
    out.writeShort((short) (juce::uint16) ~length);
    out.write(tail.data(), tail.size());
    return out.getMemoryBlock();
}

std::vector<RawEntry> recordsSharingOneStream(const juce::MemoryBlock& stream, const std::string& firstName,
                                              const std::vector<juce::int64>& declaredSizes)
{
    // The stream is inflated once, so each record's checksum can cover a prefix of its output.
    juce::MemoryBlock inflated;
    {
        juce::MemoryInputStream in(stream, false);
        juce::GZIPDecompressorInputStream inflating(&in, false, juce::GZIPDecompressorInputStream::deflateFormat);
        inflating.readIntoMemoryBlock(inflated);
    }
    std::vector<RawEntry> records;
    for (const auto size : declaredSizes)
    {
        const bool first = records.empty();
        // Only the first record carries the stream; the others have empty data and are named by
        // their position: E1, E2, and so on.
        RawEntry e{ first ? firstName : "E" + std::to_string(records.size()), first ? stream : juce::MemoryBlock() };
        e.alreadyDeflated = true;
        e.declaredCompressedSize = (juce::int64) stream.getSize();
        e.declaredUncompressedSize = size;
        e.writeLocalEntry = first;
        // Every record points at offset 0, where buildZip writes the first entry when these
        // records lead the list.
        e.localHeaderOffset = 0;
        // The checksum covers at most what the stream inflates to: a declared size of 10 over a
        // 4-byte output sums those 4 bytes.
        e.declaredChecksum = MemoryBasedZipBuilder::updateCrc32(0, inflated.getData(), (size_t) std::min(size, (juce::int64) inflated.getSize()));
        records.push_back(e);
    }
    return records;
}

bool writeBytes(const juce::File& file, const juce::MemoryBlock& bytes)
{
    // Plain stdio: no sync to disk per file, since the hostile-input tests write thousands.
    auto* f = std::fopen(file.getFullPathName().toRawUTF8(), "wb");
    if (f == nullptr)
        return false;
    // An empty block writes nothing and counts as written; the file is closed either way.
    const bool ok = bytes.isEmpty() || std::fwrite(bytes.getData(), 1, bytes.getSize(), f) == bytes.getSize();
    return std::fclose(f) == 0 && ok;
}

bool flipBitInEntry(juce::MemoryBlock& zip, const std::string& name)
{
    const auto* bytes = static_cast<const juce::uint8*>(zip.getData());
    const auto u16 = [bytes](size_t at) { return (size_t) juce::ByteOrder::littleEndianShort(bytes + at); };
    const auto u32 = [bytes](size_t at) { return (size_t) juce::ByteOrder::littleEndianInt(bytes + at); };
    // A buffer smaller than an end record holds no directory to search.
    if (zip.getSize() < 22)
        return false;
    const auto end = zip.getSize() - 22; // an archive without a comment
    // Walks the directory from the offset stored 16 bytes into the end record. Each record is 46
    // bytes plus its name, extra field and comment, whose lengths sit at 28, 30 and 32.
    for (size_t at = u32(end + 16); at + 46 <= end; at += 46 + u16(at + 28) + u16(at + 30) + u16(at + 32))
    {
        if (std::string(reinterpret_cast<const char*>(bytes + at + 46), u16(at + 28)) != name)
            continue;
        // The local header's offset sits at 42 in the directory record; the entry's data follows
        // the 30-byte local header, its name and its extra field.
        const auto local = u32(at + 42);
        const auto data = local + 30 + u16(local + 26) + u16(local + 28);
        // Picks the middle of the stored data from the directory's compressed size: a size of 10
        // flips byte 5.
        zip[data + u32(at + 20) / 2] ^= 1;
        return true;
    }
    return false;
}

ProcessResult run(const juce::StringArray& command, int timeoutMs)
{
    ProcessResult result;
    juce::ChildProcess process;
    // If the start fails, the output names the command and exitCode stays -1.
    if (! process.start(command, juce::ChildProcess::wantStdOut | juce::ChildProcess::wantStdErr))
    {
        result.output = "cannot start " + command.joinIntoString(" ");
        return result;
    }
    // Output is read to the end before the wait, so timeoutMs bounds only the wait for exit after
    // that.
    result.output = process.readAllProcessOutput();
    // A process still running after timeoutMs is killed, and exitCode stays -1.
    if (process.waitForProcessToFinish(timeoutMs))
        result.exitCode = (int) process.getExitCode();
    else
        process.kill();
    return result;
}

ProcessResult runPython(const juce::String& script, const juce::StringArray& args)
{
    auto scriptFile = juce::File::createTempFile(".py");
    scriptFile.replaceWithText(script);
    juce::StringArray command{ "python3", scriptFile.getFullPathName() };
    command.addArray(args);
    auto result = run(command);
    // The temporary script is deleted after the run, whatever its result.
    scriptFile.deleteFile();
    return result;
}
} // namespace files_test
