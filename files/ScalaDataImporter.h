#pragma once

#include "files/FileReader.h"

#include <juce_core/juce_core.h>

#include <array>

namespace x52718_file
{
// Fills the selected user tuning (of the ScalaTuningTarget) from a Scala scale file, optionally laid
// out through a Scala keyboard map loaded beforehand. The scale last read and the keyboard-map
// settings are process-wide; an importer object carries nothing that read() uses.
//
// Both readers parse into temporaries: a file that fails changes neither the tuning nor the
// settings. A successful scale import is one undoable step holding the imported entries.
class ScalaDataImporter : public file::FileReader
{
public:
    static constexpr int maxPitches = 512;
    static constexpr int mappingTableSize = 256;

    ScalaDataImporter();
    ~ScalaDataImporter() override = default;

    // 0 imported, 1 the file cannot be opened, 32 not a usable scale.
    int read(const juce::File& file) override;

    // 0 read, 1 the file cannot be opened, 33 not a usable keyboard map.
    static int importKeyboardMapping(const juce::File& file);

    static void resetKeyboardMapping();

    // The same two reads on a stream (fileName is what mapFileName becomes on success).
    static int readScale(juce::InputStream& source);
    static int readKeyboardMapping(juce::InputStream& source, const juce::String& fileName);

    // The last scale read: its note count and its pitches in semitones above the first note
    // (the first note itself is not stored).
    static int noteCount;
    static std::array<float, maxPitches> pitches;

    // The keyboard map in force; mapSize 0 means none.
    static int mapSize;
    static juce::uint8 firstNote;
    static juce::uint8 lastNote;
    static juce::uint8 middleNote;
    static int referenceNote;
    static float referenceFrequency;
    static int formalOctaveDegree;
    static std::array<int, mappingTableSize> mapping;
    static float referenceOffset;
    static juce::String mapFileName;
};
} // namespace x52718_file
