#pragma once

namespace x52718_menu
{
// Load Program and Save Program: the first selected library program from and to a program file.
// Loading is one undoable step; failures are reported with the read and write alerts. Message
// thread only.
class ProgramFileCommands
{
public:
    static void loadProgram();
    static void saveProgram();
};
} // namespace x52718_menu
