/*
 * Implements the shared helpers behind the scala tests: fixture paths, conversions between
 * intervals or entry bytes and semitones, snapshot copies of library records, and the fixture's
 * setup and teardown. Setup and teardown reset the shared singletons: library data, undo history,
 * edited flag and keyboard map. selectSlot writes currentTuningSlot, and the tests then find an
 * import in the library record that slot stands for. The import helpers call the importer's read
 * entry points, from a file or from in-memory text.
 */
#include "tests/app/ScalaTestSupport.h"

#include "app/ApplicationUndoManager.h"
#include "app/DataEditStatus.h"
#include "app/TuningState.h"
#include "data/DataCenter.h"
#include "files/ScalaDataImporter.h"

#include <algorithm>
#include <cmath>

namespace scala_test
{
juce::File fixtureFolder()
{
    // The shared helper is compiled without this executable's source-folder definition.
    return juce::File(SVTN_TEST_SOURCE_DIR).getChildFile("fixtures").getChildFile("scala");
}

juce::File fixture(const juce::String& name) { return fixtureFolder().getChildFile(name); }

double ratio(double n, double d)
{
    // For example, 3/2 gives 12 × log2 1.5 ≈ 7.01955.
    return 12.0 * std::log2(n / d);
}

double scaleEntryPitch(const juce::uint8* entry)
{
    // The note byte plus a 14-bit fraction in two 7-bit bytes. For example, bytes 60, 64, 0 give
    // 60 + 8192 / 16384 = 60.5.
    return (entry[0] & 0x7F) + ((entry[1] & 0x7F) * 128 + (entry[2] & 0x7F)) / 16384.0;
}

double octaveEntryPitch(const juce::uint8* entry)
{
    // Bit 0x40 marks a negative note, so 0x7E gives 126 − 128 = −2.
    const int note = (entry[0] & 0x40) != 0 ? (entry[0] & 0x7F) - 128 : (entry[0] & 0x7F);
    return note + ((entry[1] & 0x7F) * 128 + (entry[2] & 0x7F)) / 16384.0;
}

std::array<juce::uint8, 384> libraryScale(int index)
{
    // Zero-filled 128 entries of three bytes each. The copy is a snapshot that later imports do
    // not change.
    std::array<juce::uint8, 384> bytes {};
    const auto& scale = x52718_data::DataCenter::getInstance()->libraryData.getTuneScaleData(index);
    std::copy(scale.binary.begin(), scale.binary.end(), bytes.begin());
    return bytes;
}

std::array<juce::uint8, 36> libraryOctave(int index)
{
    std::array<juce::uint8, 36> bytes {};
    const auto& octave = x52718_data::DataCenter::getInstance()->libraryData.getTuneOctData(index);
    std::copy(octave.binary.begin(), octave.binary.end(), bytes.begin());
    return bytes;
}

void ScalaImportTest::SetUp()
{
    // Every test starts from a freshly initialized library, so records changed by earlier tests do
    // not leak in.
    x52718_data::DataCenter::getInstance()->libraryData.initialize();
    application::ApplicationUndoManager::getInstance()->clearUndoHistory();
    application::DataEditStatus::getInstance()->setEdited(false);
    x52718_file::ScalaDataImporter::resetKeyboardMapping();
    // Slot 6 is the first user scale.
    selectSlot(6);
}

void ScalaImportTest::TearDown()
{
    application::ApplicationUndoManager::getInstance()->clearUndoHistory();
    x52718_file::ScalaDataImporter::resetKeyboardMapping();
    // Leaves slot 6 selected for whatever runs next.
    selectSlot(6);
}

void ScalaImportTest::selectSlot(int slot) { currentTuningSlot = static_cast<juce::uint8>(slot); }

int ScalaImportTest::importScale(const juce::String& fixtureName)
{
    x52718_file::ScalaDataImporter importer;
    // Goes through the file path, so open failures and file reading are covered as well.
    return importer.read(fixture(fixtureName));
}

int ScalaImportTest::importScaleText(const std::string& text)
{
    // The stream reads the string in place, and the string outlives it.
    juce::MemoryInputStream stream(text.data(), text.size(), false);
    return x52718_file::ScalaDataImporter::readScale(stream);
}

int ScalaImportTest::importMap(const juce::String& fixtureName)
{
    return x52718_file::ScalaDataImporter::importKeyboardMapping(fixture(fixtureName));
}

int ScalaImportTest::importMapText(const std::string& text)
{
    juce::MemoryInputStream stream(text.data(), text.size(), false);
    return x52718_file::ScalaDataImporter::readKeyboardMapping(stream, "text.kbm");
}
} // namespace scala_test
