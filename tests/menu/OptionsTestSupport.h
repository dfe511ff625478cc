#pragma once

#include "app/ApplicationUndoManager.h"
#include "base/ModalDialogState.h"
#include "app/PreferencesData.h"
#include "app/SelectedProgramStatus.h"
#include "app/SelectedTabStatus.h"
#include "menu/ApplicationMenuManager.h"
#include "menu/CommandIds.h"
#include "tests/menu/MenuTestSupport.h"
#include "ui/dialogs/DialogSeam.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <vector>

namespace options_test
{
using menu_test::commandManager;
using menu_test::invoke;
using menu_test::isEnabled;
using menu_test::resetApplicationState;

// Takes keys out of the preferences altogether, as on a first start: the store is written, the
// keys are taken out of its file and the store is read again.
inline void removePreferences(std::initializer_list<const char*> keys)
{
    using x52718_preferences::PreferencesData;
    auto* preferences = PreferencesData::getInstance();
    preferences->save();
    delete preferences;
    const auto file = PreferencesData::getPreferencesFile();
    auto document = juce::parseXML(file);
    ASSERT_NE(document, nullptr);
    for (const auto* key : keys)
        while (auto* element = document->getChildByName(key))
            document->removeChildElement(element, true);
    ASSERT_TRUE(document->writeTo(file));
    PreferencesData::getInstance();
}

// Shows each dialog in a real modal dialog window and acts on it from inside its loop: `step` is
// called every few milliseconds with the dialog's content and window until it returns true (it
// presses the buttons, which end the dialog). A dialog still up after ten seconds fails the test
// and is ended with -1, so no test waits on a dialog.
class RealDialogSeam : public ui::DialogSeam, private juce::Timer
{
public:
    using Step = std::function<bool(juce::Component& content, juce::DialogWindow& window)>;

    explicit RealDialogSeam(Step stepToRun = {}) : step(std::move(stepToRun)) {}
    ~RealDialogSeam() override { stopTimer(); }

    int runModalDialog(const juce::String& title, juce::Component& content) override
    {
        titles.add(title);
        contentShown = &content;
        started = juce::Time::getMillisecondCounter();
        stepDone = false;
        startTimer(5);
        const int result = ui::DialogSeam::runModalDialog(title, content);
        stopTimer();
        contentShown = nullptr;
        results.push_back(result);
        return result;
    }

    Step step;
    juce::StringArray titles;
    std::vector<int> results;

private:
    void timerCallback() override
    {
        if (contentShown == nullptr)
            return;
        auto* window = contentShown->findParentComponentOfClass<juce::DialogWindow>();
        if (window == nullptr)
            return;
        if (juce::Time::getMillisecondCounter() - started > 10000)
        {
            ADD_FAILURE() << "the dialog \"" << titles.strings.getLast() << "\" did not end";
            stopTimer();
            window->exitModalState(-1);
            return;
        }
        if (! stepDone && step != nullptr && step(*contentShown, *window))
            stepDone = true;
    }

    juce::Component* contentShown = nullptr;
    juce::uint32 started = 0;
    bool stepDone = false;
};

// Presses Escape in a dialog window, as the keyboard would.
inline void pressEscape(juce::DialogWindow& window)
{
    static_cast<juce::Component&>(window).keyPressed(juce::KeyPress(juce::KeyPress::escapeKey));
}
} // namespace options_test
