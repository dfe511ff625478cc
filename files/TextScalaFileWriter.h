#pragma once

#include <juce_core/juce_core.h>

#include <memory>
#include <vector>

namespace x52718_file
{
// Writes Scala text files (scales and keyboard maps): a first comment line naming the file,
// then the bytes of each entry added, in order. Used as a local object for one export.
class TextScalaFileWriter
{
public:
    class FileInformation
    {
    public:
        explicit FileInformation(const juce::String& entryName) : name(entryName) {}
        virtual ~FileInformation() = default;
        juce::String name;
    };

    class DataEntry
    {
    public:
        DataEntry(const juce::String& entryName, const juce::MemoryBlock& bytes) : name(entryName), data(bytes) {}
        virtual ~DataEntry() = default;
        juce::String name;
        juce::MemoryBlock data;
    };

    TextScalaFileWriter() = default;
    virtual ~TextScalaFileWriter() = default;

    void addScalaDataEntry(const juce::String& name, const juce::MemoryBlock& bytes);
    void addDataEntry(const juce::String& name, const juce::MemoryBlock& bytes);

    // Write the scale list or the map list to target. A write result code: NoError written;
    // DeleteFile the existing file cannot be replaced; OpenFile the target cannot be opened;
    // WriteData writing failed. The file is built in memory and replaces the target only once it is complete.
    int writeScalaToFile(const juce::File& target) const;
    int writeToFile(const juce::File& target) const;

    // Base names the exports record for their entries; writing does not use them.
    std::vector<std::unique_ptr<FileInformation>> scalaFileInformation;
    std::vector<std::unique_ptr<FileInformation>> mapFileInformation;

private:
    static int writeEntries(const std::vector<std::unique_ptr<DataEntry>>& entries, const juce::File& target);

    std::vector<std::unique_ptr<DataEntry>> scalaEntries;
    std::vector<std::unique_ptr<DataEntry>> mapEntries;
};
} // namespace x52718_file
