#pragma once

// The result of every file reader and importer; 0 alone means the file was read. Each code
// indexes its alert's message key, "ReadError" followed by the code's name.
namespace FileReadError
{
enum Code : int
{
    NoError = 0,
    OpenFile = 1,
    InvalidType = 2,
    InvalidType1 = 3,
    InvalidType2 = 4,
    InvalidType3 = 5,
    InvalidType4 = 6,
    InvalidType5 = 7,
    InvalidType6 = 8,
    InvalidType7 = 9,
    InvalidType8 = 10,
    ReadData = 11,
    InvalidProgramNumber = 12,
    DifferentTargetDevice = 13,
    FailedToUncompressZipFile = 14,
    FailedToParseXmlDocument = 15,
    InvalidXmlDocument = 16,
    FavoriteDataMissing = 17,
    ProgramDataMissing = 18,
    TuneScaleDataMissing = 19,
    TuneOctDataMissing = 20,
    ScalaDataMissing = 21,
    PresetInformationMissing = 22,
    FailedToReadFavoriteData = 23,
    FailedToReadProgramBinary = 24,
    FailedToReadTuneScaleBinary = 25,
    FailedToReadTuneOctBinary = 26,
    FailedToReadProgramInformation = 27,
    FailedToReadTuneScaleInformation = 28,
    FailedToReadTuneOctInformation = 29,
    FailedToReadPresetInformation = 30,
    FailedToImportPresetData = 31,
    FailedToImportScalaData = 32,
    FailedToImportMapData = 33
};
constexpr int count = FailedToImportMapData + 1;
} // namespace FileReadError

// The result of every file writer and exporter; 0 alone means the file was written. The alert's
// key is "WriteError" followed by the code's name.
namespace FileWriteError
{
enum Code : int
{
    NoError = 0,
    DeleteFile = 1,
    OpenFile = 2,
    WriteData = 3
};
constexpr int count = WriteData + 1;
} // namespace FileWriteError
