#include <juce_gui_basics/juce_gui_basics.h>

class SorvatoneApplication : public juce::JUCEApplication
{
public:
    const juce::String getApplicationName() override { return "sorvatone Patch Archive"; }
    const juce::String getApplicationVersion() override { return JUCE_APPLICATION_VERSION_STRING; }
    void initialise(const juce::String&) override
    {
        window = std::make_unique<juce::DocumentWindow>("sorvatone Patch Archive", juce::Colours::white,
                                                        juce::DocumentWindow::allButtons);
        window->setSize(840, 520);
        window->setVisible(true);
    }
    void shutdown() override { window.reset(); }

private:
    std::unique_ptr<juce::DocumentWindow> window;
};

START_JUCE_APPLICATION(SorvatoneApplication)
