#pragma once

#include <juce_events/juce_events.h>

#include <functional>

namespace juce
{
class Button;
class Component;
} // namespace juce

namespace midi
{
class DialogWithNoCloseButton;
class MidiCommunicationDialog;
} // namespace midi

namespace svtn_test
{
// The progress dialog of an exchange with the instrument that is on screen, and its window; both
// null when none is.
struct CommunicationDialogOnScreen
{
    midi::DialogWithNoCloseButton* window = nullptr;
    midi::MidiCommunicationDialog* dialog = nullptr;
};
CommunicationDialogOnScreen findCommunicationDialog();

// Acts on the progress dialog from inside its modal loop: every few milliseconds while a dialog is
// on screen, the step runs until it returns true. A dialog that has not come that far after ten
// seconds fails the test with the given message and is ended, so that no test waits for ever.
class CommunicationDialogScript : private juce::Timer
{
public:
    using Step = std::function<bool(midi::DialogWithNoCloseButton&, midi::MidiCommunicationDialog&)>;

    CommunicationDialogScript(Step stepToRun, const char* failureToReport);
    ~CommunicationDialogScript() override;

    // The dialog's child button of that name, or null.
    static juce::Button* findButton(juce::Component& dialog, const juce::String& name);

private:
    void timerCallback() override;

    Step step;
    const char* failure;
    const juce::uint32 started = juce::Time::getMillisecondCounter();
};
} // namespace svtn_test
