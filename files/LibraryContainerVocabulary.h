#pragma once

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
    int missingCode;
    int shortBinaryCode;
    int badInformationCode;
};

inline constexpr ItemKind programKind { "ProgramData", "ProgramBinary", "Prog_", ".prog_bin", ".prog_info", 448, 18, 24, 27 };
inline constexpr ItemKind tuneScaleKind { "TuneScaleData", "TuneScaleBinary", "TunS_", ".TunS_bin", ".TunS_info", 384, 19, 25, 28 };
inline constexpr ItemKind tuneOctKind { "TuneOctData", "TuneOctBinary", "TunO_", ".TunO_bin", ".TunO_info", 36, 20, 26, 29 };

// Read codes of the favourites and the preset information items.
inline constexpr int favoriteMissingCode = 17;
inline constexpr int badFavoriteCode = 23;
inline constexpr int presetInformationMissingCode = 22;
inline constexpr int badPresetInformationCode = 30;
} // namespace x52718_file::vocabulary
