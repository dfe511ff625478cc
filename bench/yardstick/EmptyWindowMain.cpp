// The yardstick for start-up figures: an empty JUCE window built the way JUCE's own application
// template builds it, with the same modules, flags and build type as the application: a native
// title bar, light grey, resizable, holding an empty component of the size of the main window
// and its menu bar, complete before it is shown, as the empty application of the project's
// start-up ratio check has it. Its title starts like the application's, so
// bench/startup_time.sh measures both the same way.
#include <juce_gui_extra/juce_gui_extra.h>

namespace
{
class EmptyWindow : public juce::DocumentWindow
{
public:
    EmptyWindow()
        : juce::DocumentWindow("sorvatone Patch Archive - yardstick", juce::Colours::lightgrey, allButtons)
    {
        setUsingNativeTitleBar(true);
        auto* content = new juce::Component();
        content->setSize(840, 540);
        setContentOwned(content, true);
        setResizable(true, false);
        centreWithSize(getWidth(), getHeight());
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
