// The yardstick for start-up figures: an empty JUCE window built the way JUCE's own application
// template builds it, with the same modules, flags and build type as the application. Its title
// starts like the application's, so bench/startup_time.sh measures both the same way.
#include <juce_gui_basics/juce_gui_basics.h>

namespace
{
class EmptyWindow : public juce::DocumentWindow
{
public:
    EmptyWindow()
        : juce::DocumentWindow("sorvatone Patch Archive - yardstick", juce::Colours::lightgrey, allButtons)
    {
        setUsingNativeTitleBar(true);
        setResizable(true, true);
        centreWithSize(840, 620);
        setVisible(true);
    }

    void closeButtonPressed() override { juce::JUCEApplication::getInstance()->systemRequestedQuit(); }
};

class EmptyApplication : public juce::JUCEApplication
{
public:
    const juce::String getApplicationName() override { return "yardstick"; }
    const juce::String getApplicationVersion() override { return "1"; }
    bool moreThanOneInstanceAllowed() override { return true; }
    void initialise(const juce::String&) override { window = std::make_unique<EmptyWindow>(); }
    void shutdown() override { window.reset(); }

private:
    std::unique_ptr<EmptyWindow> window;
};
} // namespace

START_JUCE_APPLICATION(EmptyApplication)
