#pragma once

#include <juce_core/juce_core.h>

namespace x52718_menu
{
// Cut, Copy, Paste and Clear of library programs on the program tab. One program travels on the
// desktop clipboard as its sectioned container, so another running copy of the application can
// paste it. Each change of the library is one undoable step. Message thread only.
class ProgramClipboardCommands
{
public:
    // The type under which a program is put on the clipboard.
    static const juce::String programDataType;

    // Each returns false, changing nothing, when the program tab is not shown or nothing is
    // selected; the first selected program is the one copied, cut or pasted onto.
    static bool cut();
    static bool copy();
    // Also false when the clipboard holds no readable program.
    static bool paste();
    // Every selected program, in the selection's order, in one step.
    static bool clear();
};
} // namespace x52718_menu
