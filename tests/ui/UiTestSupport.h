#pragma once

#include "midi/MidiDeviceManager.h"
#include "ui/dialogs/DialogSeam.h"
#include "ui/window/FontLibrary.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace svtn_ui_test
{
// The device member code the identity exchange would have learned, for the life of the object.
class ScopedMemberCode
{
public:
    explicit ScopedMemberCode(int code)
    {
        auto* manager = midi::MidiDeviceManager::getInstance();
        previous = manager->getMemberCode();
        manager->setMemberCode(code);
    }
    ~ScopedMemberCode() { midi::MidiDeviceManager::getInstance()->setMemberCode(previous); }

private:
    int previous;
};

// The user's locale, for the life of the object.
class ScopedLocale
{
public:
    explicit ScopedLocale(const char* lcAll)
    {
        if (const char* old = std::getenv("LC_ALL"))
            previous = old;
        setenv("LC_ALL", lcAll, 1);
    }
    ~ScopedLocale()
    {
        if (previous)
            setenv("LC_ALL", previous->c_str(), 1);
        else
            unsetenv("LC_ALL");
    }

private:
    std::optional<std::string> previous;
};

// A font library as start-up leaves it: default font 16, the named fonts registered, and the
// framework's sans-serif name pointing at the application's typeface.
inline ui::FontLibrary& freshStartedFontLibrary()
{
    delete ui::FontLibrary::getInstanceWithoutCreating();
    auto* library = ui::FontLibrary::getInstance();
    library->setDefaultTypefaceName("Arial Unicode MS");
    library->setDefaultFont(juce::Font("Arial Unicode MS", library->getSizeList()[2], juce::Font::plain));
    library->getTypefaceResolver().setSansSerifTypefaceName("Arial Unicode MS");
    library->registerNamedFonts();
    return *library;
}

// Answers dialogs by script: records each request and returns what the answer function gives.
class ScriptedDialogSeam : public ui::DialogSeam
{
public:
    struct Request
    {
        juce::String title;
        juce::Component* content;
    };

    std::function<int(juce::Component&)> answer = [](juce::Component&) { return 0; };
    std::vector<Request> requests;

    int runModalDialog(const juce::String& title, juce::Component& content) override
    {
        requests.push_back({ title, &content });
        return answer(content);
    }
};

// Shows the content through the application's seam in a real modal dialog window and, once it
// is on screen, performs the action on its window. A dialog still open the bound after the action
// is ended with -99, so a broken button fails the test instead of waiting for a person.
inline int runRealDialog(juce::Component& content, std::function<void(juce::DialogWindow&)> action,
                         int boundMs = 20000)
{
    struct Driver : juce::Timer
    {
        juce::Component* content = nullptr;
        std::function<void(juce::DialogWindow&)> action;
        bool acted = false;
        int boundMs = 0;
        juce::uint32 deadline = 0;

        void timerCallback() override
        {
            auto* window = content->findParentComponentOfClass<juce::DialogWindow>();
            if (window == nullptr || ! content->isShowing())
                return;
            if (! acted)
            {
                acted = true;
                deadline = juce::Time::getMillisecondCounter() + (juce::uint32) boundMs;
                action(*window);
            }
            else if (juce::Time::getMillisecondCounter() > deadline)
            {
                stopTimer();
                window->exitModalState(-99);
            }
        }
    } driver;

    driver.content = &content;
    driver.action = std::move(action);
    driver.boundMs = boundMs;
    driver.startTimer(20);
    const int result = ui::DialogSeam::get().runModalDialog("Test", content);
    driver.stopTimer();
    return result;
}
} // namespace svtn_ui_test
