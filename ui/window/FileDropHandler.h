#pragma once

#include <juce_core/juce_core.h>

namespace ui
{
// What the main window and the program pane do with files dropped on them: library
// (".svtnlib"), program (".svtnprog") and preset-library (".svtnpreset") files, extension
// compared ignoring case. Refused while a modal dialog is open. Message thread only.
class FileDropHandler
{
public:
    // False while a modal dialog is open or for an empty list; otherwise whether any file has
    // one of the three extensions.
    static bool isInterestedInDroppedFiles(const juce::StringArray& files);

    // Opens the first file of a known kind, in the order given, and ignores the rest: a library
    // after asking to save unsaved changes, a program into the one selected program, a preset
    // library installed into the preset folder. Errors are shown as read errors.
    static void openDroppedFiles(const juce::StringArray& files);
};
} // namespace ui
