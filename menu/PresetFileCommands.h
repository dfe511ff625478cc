#pragma once

namespace x52718_menu
{
// Import Preset File installs a preset library into the preset folder and reloads the preset
// libraries; Save Preset writes the library's programs, described in the preset information
// dialog, as a preset library file (without installing it). Message thread only.
class PresetFileCommands
{
public:
    static void importPresetFile();
    static void savePreset();
};
} // namespace x52718_menu
