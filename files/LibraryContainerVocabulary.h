#pragma once

#include "files/FileResultCodes.h"

#include <cstddef>

// Names inside a library container: its entries and the manifest that lists them. Entry names
// are compared exactly; manifest element names without regard to case.
namespace x52718_file::vocabulary
{
inline constexpr const char* manifestEntry = "FileInformation.xml";
inline constexpr const char* favoriteEntry = "FavoriteData.fav_data";
inline constexpr const char* presetInformationEntry = "PresetInformation.xml";

inline constexpr const char* manifestRoot = "VelkTNLibrarian_Data";
inline constexpr const char* productElement = "Product";
inline constexpr const char* productName = "sorvatone";
// Product texts of the sibling models whose files are read without their favourites.
inline constexpr const char* siblingProductNames[] = { "draventa", "keltavine" };
inline constexpr const char* contentsElement = "Contents";
inline constexpr const char* fileElement = "File";
inline constexpr const char* informationElement = "Information";
inline constexpr const char* favoriteElement = "FavoriteData";
inline constexpr const char* presetInformationElement = "PresetInformation";

inline constexpr const char* numFavoriteAttribute = "NumFavoriteData";
inline constexpr const char* numProgramAttribute = "NumProgramData";
inline constexpr const char* numPresetInformationAttribute = "NumPresetInformation";
inline constexpr const char* numTuneScaleAttribute = "NumTuneScaleData";
inline constexpr const char* numTuneOctAttribute = "NumTuneOctData";

// One kind of item with a binary and an information entry, and the read codes it fails with.
struct ItemKind
{
    const char* element;
    const char* binaryElement;
    const char* prefix;
    const char* binarySuffix;
    const char* informationSuffix;
    size_t binarySize;
    FileReadError::Code missingCode;
    FileReadError::Code shortBinaryCode;
    FileReadError::Code badInformationCode;
};

// The most bytes each kind of entry may inflate to, and the XML that one read may parse in all:
// far over what the application writes. A library saved with the longest texts the application
// makes itself (the older editor's, every character escaped) holds a manifest of 31.8 KB,
// favourites of 292 bytes and information documents of about 610 bytes, 161 KB of XML in all; a
// preset information with texts of 200 characters is 2.7 KB. An entry over its bound is refused
// before it is inflated: an XML one with the code its kind gives for a document that does not
// parse, a binary one as a damaged archive. The bound of one read keeps a file whose every
// document is near its own bound within a few times the work of a saved library.
struct EntryBounds
{
    size_t manifest;
    size_t favorites;
    size_t presetInformation;
    size_t information; // of a program, a tuning scale or a tuning octave
    size_t binary;      // of a program, a tuning scale or a tuning octave
    size_t xmlOfOneRead;
};
inline constexpr EntryBounds entryBounds { 256 * 1024, 16 * 1024, 64 * 1024, 16 * 1024, 4 * 1024, 1024 * 1024 };

inline constexpr ItemKind programKind {
    "ProgramData", "ProgramBinary", "Prog_", ".prog_bin", ".prog_info", 448,
    FileReadError::ProgramDataMissing, FileReadError::FailedToReadProgramBinary, FileReadError::FailedToReadProgramInformation
};
inline constexpr ItemKind tuneScaleKind {
    "TuneScaleData", "TuneScaleBinary", "TunS_", ".TunS_bin", ".TunS_info", 384,
    FileReadError::TuneScaleDataMissing, FileReadError::FailedToReadTuneScaleBinary, FileReadError::FailedToReadTuneScaleInformation
};
inline constexpr ItemKind tuneOctKind {
    "TuneOctData", "TuneOctBinary", "TunO_", ".TunO_bin", ".TunO_info", 36,
    FileReadError::TuneOctDataMissing, FileReadError::FailedToReadTuneOctBinary, FileReadError::FailedToReadTuneOctInformation
};
} // namespace x52718_file::vocabulary
