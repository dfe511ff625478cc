/*
 * Finds the MIDI communication dialog among the desktop's top-level windows and scripts it from a
 * timer. CommunicationDialogScript polls every 5 ms; once the dialog is up it calls the step with
 * the window and dialog until the step returns true. Once more than 10000 ms have passed since
 * started, it records the given failure and ends the window's modal state with -1.
 */
#include "tests/support/CommunicationDialogOnScreen.h"

#include "ui/dialogs/DialogWithNoCloseButton.h"
#include "ui/dialogs/MidiCommunicationDialog.h"

#include <gtest/gtest.h>

namespace svtn_test
{
CommunicationDialogOnScreen findCommunicationDialog()
{
    auto& desktop = juce::Desktop::getInstance();
    for (int i = 0; i < desktop.getNumComponents(); ++i)
        if (auto* window = dynamic_cast<midi::DialogWithNoCloseButton*>(desktop.getComponent(i)))
            if (auto* dialog = dynamic_cast<midi::MidiCommunicationDialog*>(window->getContentComponent()))
                return { window, dialog };
    // An empty result is what timerCallback treats as no dialog yet.
    return {};
}

CommunicationDialogScript::CommunicationDialogScript(Step stepToRun, const char* failureToReport)
    : step(std::move(stepToRun)), failure(failureToReport)
{
    startTimer(5);
}

CommunicationDialogScript::~CommunicationDialogScript()
{
    stopTimer();
}

juce::Button* CommunicationDialogScript::findButton(juce::Component& dialog, const juce::String& name)
{
    for (auto* child : dialog.getChildren())
        if (child->getName() == name)
            return dynamic_cast<juce::Button*>(child);
    return nullptr;
}

void CommunicationDialogScript::timerCallback()
{
    const auto onScreen = findCommunicationDialog();
    // Until a dialog appears, the timer keeps polling.
    if (onScreen.dialog == nullptr)
        return;
    if (juce::Time::getMillisecondCounter() - started > 10000)
    {
        ADD_FAILURE() << failure;
        stopTimer();
        onScreen.window->exitModalState(-1);
    }
    else if (step(*onScreen.window, *onScreen.dialog))
    {
        stopTimer();
    }
}
} // namespace svtn_test
