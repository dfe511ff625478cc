#pragma once

#include "ui/window/DefaultLookAndFeel.h"

#include <juce_gui_basics/juce_gui_basics.h>

// The content of a modal message dialog: the message above one of three button sets. The caller
// shows it in a juce::DialogWindow and deletes it afterwards; a button ends the dialog with its
// result. The dialog is as tall as its message needs.
class AlertDialogComponent : public juce::Component, public juce::Button::Listener
{
public:
    enum ButtonSet
    {
        okOnly = 0,
        okCancel = 1,
        yesNoCancel = 2,
    };

    // Modal results of the buttons; Escape and the close button give cancelResult as well.
    enum Result
    {
        cancelResult = 0,
        yesResult = 1,
        noResult = 2,
    };

    AlertDialogComponent(int buttonSet, const juce::String& message);
    ~AlertDialogComponent() override;

    void paint(juce::Graphics&) override;
    void resized() override;
    void buttonClicked(juce::Button*) override;
    // y and n answer a question with Yes and No.
    bool keyPressed(const juce::KeyPress& key) override;

    // Gives yesButton the OK caption and hides the other two.
    void setupOkButton();

    const juce::TextEditor& getMessageEditor() const noexcept { return messageEditor; }
    juce::TextButton& getYesButton() noexcept { return yesButton; }
    juce::TextButton& getNoButton() noexcept { return noButton; }
    juce::TextButton& getCancelButton() noexcept { return cancelButton; }

private:
    juce::Array<juce::Component*> children();

    x52718_ui::DefaultLookAndFeel lookAndFeel;
    int buttonSet;
    juce::String message;
    juce::TextEditor messageEditor;
    juce::TextButton yesButton;
    juce::TextButton noButton;
    juce::TextButton cancelButton;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(AlertDialogComponent)
};
