#pragma once

#include <juce_core/juce_core.h>

namespace ui
{
// What the main window and the program pane do with files dropped on them: library
// (".svtnlib"), program (".svtnprog") and preset-library (".svtnpreset") files, extension
// compared ignoring case. Only this machine's files open (file:///PATH, file://localhost/PATH,
// file://THIS-HOST/PATH); a web link or another host's file is refused with the read alert naming
// it. Refused while a modal dialog is open. Message thread only.
class FileDropHandler
{
public:
    // False while a modal dialog is open or for an empty list; otherwise whether any file has
    // one of the three extensions.
    static bool isInterestedInDroppedFiles(const juce::StringArray& files);

    // Opens the first entry of a known kind, in the order given, and ignores the rest: a library
    // after asking to save unsaved changes, a program into the one selected program, a preset
    // library installed into the preset folder. Errors, and an entry that is no local file, are
    // shown as read errors.
    static void openDroppedFiles(const juce::StringArray& files);
};
} // namespace ui
