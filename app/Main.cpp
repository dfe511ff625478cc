#include "app/CQVWResource.h"
#include "platform/TerminationSignals.h"

#include <juce_gui_basics/juce_gui_basics.h>

// The application object. The start-up sequence grows here as the windows, the command table and
// the MIDI connection land; for now it shows the main window and quits cleanly.
class sorvatoneLibrarianApplication : public juce::JUCEApplication
{
public:
    const juce::String getApplicationName() override { return "sorvatone Patch Archive"; }
    const juce::String getApplicationVersion() override { return "1.2.0"; }

    // Single-instance handling is done per user by the application itself; the framework's lock
    // on Linux is machine-wide.
    bool moreThanOneInstanceAllowed() override { return true; }

    void initialise(const juce::String&) override
    {
        platform::awaitTerminationSignals([] {
            if (auto* app = juce::JUCEApplication::getInstance())
                app->systemRequestedQuit();
        });
        mainWindow = std::make_unique<MainWindow>();
    }

    void shutdown() override { mainWindow.reset(); }

    void systemRequestedQuit() override { quit(); }

private:
    class MainWindow : public juce::DocumentWindow
    {
    public:
        MainWindow()
            : juce::DocumentWindow(CQVWResource::getString("CommonApplicationName") + " - "
                                       + CQVWResource::getString("CommonUntitledFileName"),
                                   juce::Colour(0xffd3d3d3), juce::DocumentWindow::allButtons)
        {
            setUsingNativeTitleBar(true);
            auto* content = new juce::Component();
            content->setSize(840, 520);
            setContentOwned(content, true);
            centreWithSize(getWidth(), getHeight());
            setVisible(true);
        }

        void closeButtonPressed() override { juce::JUCEApplication::getInstance()->systemRequestedQuit(); }
    };

    std::unique_ptr<MainWindow> mainWindow;
};

// Before the framework starts any thread.
static const bool terminationSignalsBlocked = platform::blockTerminationSignals();

START_JUCE_APPLICATION(sorvatoneLibrarianApplication)
