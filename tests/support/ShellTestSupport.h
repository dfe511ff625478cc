#pragma once

#include "ui/dialogs/DialogSeam.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <deque>
#include <vector>

namespace svtn_shell_test
{
// Answers every dialog, chooser and alert by script and records what was asked.
class ScriptedSeam : public ui::DialogSeam
{
public:
    struct Dialog
    {
        juce::String title;
        juce::String message; // the text of an alert or question
    };

    std::deque<int> dialogAnswers;          // consumed in order; 0 (Cancel) when empty
    std::deque<juce::File> saveChoices;     // consumed in order; cancelled when empty
    std::vector<Dialog> dialogs;
    std::vector<juce::String> saveChooserPatterns;

    int runModalDialog(const juce::String& title, juce::Component& content) override;
    juce::File chooseFileToOpen(const juce::String&, const juce::String&) override { return {}; }
    juce::File chooseFileToSave(const juce::String& title, const juce::String& patterns) override;

private:
    ScopedReplacement replacement { *this };
};

// Deletes every application-wide object, as the end of a run does; files stay.
void deleteApplicationObjects();

// Deletes every application-wide object, so each test starts like a fresh run, and removes the
// preferences folder (with the preset folder in it).
void resetApplicationState();

// Renames a library program as one undoable step, as the program list does.
void renameProgram(int number, const char* name);

// The name of a library program, trailing blanks dropped.
juce::String programName(int number);

// The preferences folder of the test process's HOME.
juce::File preferencesFolder();
} // namespace svtn_shell_test
