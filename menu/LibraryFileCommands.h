#pragma once

namespace x52718_menu
{
// The commands that replace the whole library: New, Open and the import of the older editor's
// all-data file. Each asks first whether unsaved changes may be dropped; a replaced library starts
// with no file, no edits and an empty undo history (Open records the file it read). Message
// thread only.
class LibraryFileCommands
{
public:
    static void newLibrary();
    static void open();
    static void importTonewrightFile();
};
} // namespace x52718_menu
