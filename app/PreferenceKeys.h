#pragma once

#include <array>

namespace x52718_preferences
{
// Every preference the application keeps, one row each: its key, the kind of value and the
// default that start-up adds when the key is missing. Rows without a default are written by the
// windows when they close. Start-up adds the defaults in row order.
struct PreferenceKey
{
    enum Kind
    {
        boolean,
        text,
        integer,
    };

    const char* key;
    Kind kind;
    bool hasDefault;
    int defaultNumber;      // boolean and integer rows
    const char* defaultText; // text rows
};

inline constexpr const char* MidiPortAutoScanKey = "MidiPortAutoScan";
inline constexpr const char* AutoReceiveKey = "AutoReceive";
inline constexpr const char* WarnBeforeWritingKey = "WarnBeforeWriting";
inline constexpr const char* MidiInPortKey = "MidiInPort";
inline constexpr const char* MidiOutPortKey = "MidiOutPort";
inline constexpr const char* LastSavedFolderKey = "LastSavedFolder";
inline constexpr const char* ShowPresetWindowKey = "ShowPresetWindow";
inline constexpr const char* ProgramListHeightKey = "ProgramListHeight";
inline constexpr const char* MainWindowPositionXKey = "MainWindowPositionX";
inline constexpr const char* MainWindowPositionYKey = "MainWindowPositionY";
inline constexpr const char* MainWindowWidthKey = "MainWindowWidth";
inline constexpr const char* MainWindowHeightKey = "MainWindowHeight";
inline constexpr const char* PresetWindowPositionXKey = "PresetWindowPositionX";
inline constexpr const char* PresetWindowPositionYKey = "PresetWindowPositionY";
inline constexpr const char* PresetWindowWidthKey = "PresetWindowWidth";
inline constexpr const char* PresetWindowHeightKey = "PresetWindowHeight";

extern const std::array<PreferenceKey, 16> preferenceKeys;
} // namespace x52718_preferences
