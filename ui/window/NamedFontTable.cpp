/*
 * Lists each named font key with the height it is registered at, from 12 to 20, in the order
 * start-up registers them.
 */
#include "ui/window/NamedFontTable.h"

namespace ui
{
// The array's size must equal the number of entries: one entry too many fails to compile, while
// one too few leaves a last entry with a null key and a height of zero.
const std::array<NamedFontEntry, 31> namedFontTable { {
    { "ProgramListNumber", 16.0f },
    { "ProgramListName", 18.0f },
    { "ProgramListVoiceMode", 16.0f },
    { "ProgramListSliderAssign", 16.0f },
    { "ProgramListVco1Wave", 16.0f },
    { "ProgramListVco2Wave", 16.0f },
    { "ProgramListCategory", 16.0f },
    { "FavoriteDisplayNumber", 18.0f },
    { "ProgramListScaleSet", 16.0f },
    { "FavoriteDisplayName", 16.0f },
    { "PresetListItemPresetData", 16.0f },
    { "PresetListItemProgram", 16.0f },
    { "MidiCommunicationDialogStatus", 18.0f },
    { "MidiCommunicationDialogDetail", 16.0f },
    { "HeaderModeButton", 12.0f },
    { "HeaderProgDisplay", 18.0f },
    { "TabBarButton", 12.0f },
    { "PopupMenu", 16.0f },
    { "TextButton", 16.0f },
    { "ImageTextButton", 16.0f },
    { "Label", 16.0f },
    { "AlertWindow", 16.0f },
    { "AlertWindowTitle", 18.0f },
    { "AlertWindowMessage", 16.0f },
    { "TabButton", 18.0f },
    { "DialogText", 20.0f },
    { "TuningDisplayNumber", 16.0f },
    { "UserScaleButton", 16.0f },
    { "TabBarButton", 16.0f },
    { "TuningSliderCent", 16.0f },
    { "TuningSliderNote", 16.0f },
} };
} // namespace ui
