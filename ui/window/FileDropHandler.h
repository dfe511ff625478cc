#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace ui
{
// What the main window and the program pane do with files dropped on them: library
// (".svtnlib"), program (".svtnprog") and preset-library (".svtnpreset") files, extension
// compared ignoring case. Only this machine's files open (file:///PATH, file://localhost/PATH,
// file://THIS-HOST/PATH); a web link, another host's file or a line that is no URI is refused with
// the read alert naming it. The list is read as the dragging program wrote it (RFC 2483): comment
// lines are skipped, and a name whose decoding holds a control character (a NUL included) is
// refused with the read alert naming it, its invalid bytes escaped. A name to open is taken as the
// system takes it (platform::resolveName); one that leads to no folder or is not UTF-8 text once
// resolved is refused the same way. Refused while a modal dialog is open. Message thread only.
class FileDropHandler
{
public:
    // False while a modal dialog is open or for an empty list; otherwise whether any entry has
    // one of the three extensions or holds a control character. target: the component the files
    // are dragged over, whose window holds the list as it was written (in the property the
    // framework asked for or in the one the dragging program chose); files: what the framework
    // made of it, taken as it stands (names, not URIs) where the window holds no list, except a
    // name with a U+FFFD, which may stand for bytes that were not UTF-8 and is refused.
    static bool isInterestedInDroppedFiles(const juce::Component& target, const juce::StringArray& files);

    // Opens the first entry of a known kind, in the order given, and ignores the rest: a library
    // after asking to save unsaved changes, a program into the one selected program, a preset
    // library installed into the preset folder. Errors, and an entry that is no local file or
    // cannot be named, are shown as read errors.
    static void openDroppedFiles(const juce::Component& target, const juce::StringArray& files);
};
} // namespace ui
