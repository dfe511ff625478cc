#pragma once

#include "app/FilePrompts.h"

namespace ui
{
// The file operations' questions, chooser and alerts as the program's dialogs, through the
// dialog seam.
class DialogFilePrompts : public application::FilePrompts
{
public:
    int ask(const juce::String& title, ButtonSet buttons, const juce::String& message) override;
    juce::File chooseFileToSave(const juce::String& title, const juce::String& patterns) override;
    void showAlert(const juce::String& title, const juce::String& message) override;

    // The one instance of the program, handed to the file operations.
    static void install();
};
} // namespace ui
