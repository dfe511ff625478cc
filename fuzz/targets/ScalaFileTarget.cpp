#include "app/ApplicationUndoManager.h"
#include "app/FileLayerConnection.h"
#include "app/TuningState.h"
#include "files/FileResultCodes.h"
#include "files/ScalaDataImporter.h"
#include "fuzz/FuzzTargets.h"

#include <cstring>
#include <tuple>

// The Scala readers on a file of any bytes. The first byte picks a keyboard map (top bit set) or
// a scale and the user tuning the scale goes to. A read ends with one of its codes, and a read
// that fails changes nothing.
int fuzz::scalaFile(const uint8_t* data, size_t size)
{
    using x52718_file::ScalaDataImporter;
    if (size == 0)
        return 0;
    const auto mode = data[0];
    const bool map = (mode & 0x80) != 0;
    const auto file = scratchFile(data + 1, size - 1, map ? ".kbm" : ".scl");

    if (map)
    {
        const auto settings = [] {
            return std::make_tuple(ScalaDataImporter::mapSize, ScalaDataImporter::firstNote, ScalaDataImporter::lastNote,
                                   ScalaDataImporter::middleNote, ScalaDataImporter::referenceNote,
                                   ScalaDataImporter::formalOctaveDegree, ScalaDataImporter::mapping, ScalaDataImporter::mapFileName);
        };
        const auto before = settings();
        const int code = ScalaDataImporter::importKeyboardMapping(file);
        require(code == FileReadError::NoError || code == FileReadError::FailedToImportMapData, "a keyboard map read ended with another code");
        require(code == 0 || settings() == before, "a keyboard map that failed changed the settings");
        return 0;
    }

    // As the application's start does: a scale read goes to the tuning being edited.
    application::connectFileLayer();
    currentTuningSlot = static_cast<juce::uint8>(mode % 12);
    const auto noteCount = ScalaDataImporter::noteCount;
    const auto pitches = ScalaDataImporter::pitches;
    const int code = ScalaDataImporter().read(file);
    require(code == FileReadError::NoError || code == FileReadError::FailedToImportScalaData, "a scale read ended with another code");
    require(code == 0
                || (noteCount == ScalaDataImporter::noteCount
                    && std::memcmp(pitches.data(), ScalaDataImporter::pitches.data(), sizeof(pitches)) == 0),
            "a scale that failed changed the scale last read");
    // Each import is an undoable step; the history is not what is tested here.
    application::ApplicationUndoManager::getInstance()->clearUndoHistory();
    return 0;
}
