/*
 * Gathers, as inline constants with one definition across translation units, the eight- or
 * nine-character container tags and the XML root and element names. They are grouped by record
 * kind: program, tuning scale, tuning octave, favourites, library, information, favourites and
 * preset documents.
 */
#pragma once

// The tags of the sectioned containers and the element names of the records' XML documents.
// Element names are compared without regard to case when read.
namespace x52718_data::vocabulary
{
// Program
inline constexpr const char* programContainerTag = "svtnProg";
inline constexpr const char* programBinaryTag = "svtnPrgD";
inline constexpr const char* programInformationTag = "svtnPrgI";

// Tuning scale
inline constexpr const char* tuneScaleContainerTag = "kltvTunS";
// Each tuning section tag is its container tag with one letter added ("D" or "I"), so the two
// differ only in length and the last character.
inline constexpr const char* tuneScaleBinaryTag = "kltvTunSD";
inline constexpr const char* tuneScaleInformationTag = "kltvTunSI";

// Tuning octave
inline constexpr const char* tuneOctContainerTag = "kltvTunO";
inline constexpr const char* tuneOctBinaryTag = "kltvTunOD";
inline constexpr const char* tuneOctInformationTag = "kltvTunOI";

// Favourites
inline constexpr const char* favoriteContainerTag = "svtnFavS";
inline constexpr const char* favoriteSectionTag = "svtnFavD";

// Library
inline constexpr const char* libraryContainerTag = "svtnLibD";
inline constexpr const char* libraryProgramTag = "svtnLibP";
inline constexpr const char* libraryFavoriteTag = "svtnLibF";
// The two tuning library tags are nine characters long, one more than the program and favourite
// ones.
inline constexpr const char* libraryTuneScaleTag = "kltvLibTS";
inline constexpr const char* libraryTuneOctTag = "kltvLibTO";

// Information documents
inline constexpr const char* programInformationRoot = "sorvatone_ProgramInformation";
inline constexpr const char* tuneScaleInformationRoot = "sorvatone_TuneScaleInformation";
// There are three information roots each for scale and octave, and they are alike from the first
// underscore on.
inline constexpr const char* tuneScaleInformationRootQx = "sorvatoneqx_TuneScaleInformation";
inline constexpr const char* tuneScaleInformationRootKeltavine = "keltavine_TuneScaleInformation";
inline constexpr const char* tuneOctInformationRoot = "sorvatone_TuneOctInformation";
inline constexpr const char* tuneOctInformationRootQx = "sorvatoneqx_TuneOctInformation";
inline constexpr const char* tuneOctInformationRootKeltavine = "keltavine_TuneOctInformation";
// These four element names sit under the information heading with no root of their own.
inline constexpr const char* programmerElement = "Programmer";
inline constexpr const char* commentElement = "Comment";
inline constexpr const char* playListIdElement = "PlayListID";
inline constexpr const char* searchWordElement = "SearchWord";

// Favourites document
inline constexpr const char* favoriteRoot = "sorvatone_Favorite";
// The favourites document's children are "Bank" and "Data".
inline constexpr const char* favoriteBankElement = "Bank";
inline constexpr const char* favoriteDataElement = "Data";

// Preset information document
inline constexpr const char* presetRoot = "sorvatone_Preset";
inline constexpr const char* presetDataIdElement = "DataID";
inline constexpr const char* presetNameElement = "Name";
inline constexpr const char* presetAuthorElement = "Author";
inline constexpr const char* presetCopyrightElement = "Copyright";
inline constexpr const char* presetDateElement = "Date";
inline constexpr const char* presetPrefixElement = "Prefix";
inline constexpr const char* presetVersionElement = "Version";
// Because names are compared ignoring case, "numofprog" matches this as well.
inline constexpr const char* presetNumOfProgElement = "NumOfProg";
} // namespace x52718_data::vocabulary
