#pragma once

#include "startup/ApplicationStartupProcess.h"
#include "startup/CommandLineProcessor.h"
#include "startup/CommandLineQueue.h"
#include "platform/MessageLoopWaker.h"
#include "platform/SingleInstance.h"
#include "platform/WindowPicturesInUse.h"
#include "platform/XEventQueueWatcher.h"
#include "resources/Artwork.h"
#include "ui/window/DefaultLookAndFeel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

// The application object: start-up, documents handed over by later starts, quit and shutdown.
// Message thread only.
class sorvatoneLibrarianApplication : public juce::JUCEApplication
{
public:
    // start: the arguments of this start, which the framework is not given.
    explicit sorvatoneLibrarianApplication(x52718_application::StartArguments start = {});
    ~sorvatoneLibrarianApplication() override = default;

    const juce::String getApplicationName() override { return "sorvatone Patch Archive"; }
    const juce::String getApplicationVersion() override { return JUCE_APPLICATION_VERSION_STRING; }

    // One instance per user is enforced by platform::SingleInstance (see initialiseApp); the
    // framework's own lock on Linux is machine-wide, so it is kept out of the way.
    bool moreThanOneInstanceAllowed() override { return true; }

    // Becomes the running instance, or hands the start's arguments to the running one and ends;
    // when that one does not confirm them in time, an alert says so and the start ends with 1.
    bool initialiseApp() override;

    // The framework's command line is empty: the arguments come from the constructor.
    void initialise(const juce::String& frameworkCommandLine) override;
    void shutdown() override;
    void systemRequestedQuit() override;

    // The test before every quit (close button, quit request, Exit command, termination signal):
    // refused while a modal dialog or an exchange with the instrument runs, when the user keeps
    // unsaved changes, while a device search runs, and when a later start handed a file over
    // while the question was asked (it opens instead). True when the application may quit now:
    // from then on a later start is refused, and it runs in this one's place once it has ended.
    static bool confirmQuit();

    // Ends the message loop. Safe after a nested modal loop (a question, an exchange) ran in the
    // same callback: the framework's Linux loop could otherwise go back to sleep with the quit
    // flag set and stay there until some unrelated event arrived.
    static void quitApplication();

    x52718_application::ApplicationStartupProcess& getStartupProcess() noexcept { return startupProcess; }

    // While held, files handed over by later starts wait (a termination request ending what is
    // open); released, they open once no dialog is open.
    void holdHandedOverFiles(bool hold);

private:
    bool registerStartupProcess();
    // False while a handed-over list waits to be opened or is on its way; otherwise later starts
    // are refused from now on.
    bool stopTakingHandOvers();

    x52718_application::StartArguments startArguments;
    std::unique_ptr<platform::SingleInstance> singleInstance;
    // What this start and later ones name opens through it, once no dialog is open.
    std::unique_ptr<x52718_application::CommandLineQueue> commandLines;
    bool handedOverFilesHeld = false;
    std::unique_ptr<platform::MessageLoopWaker> messageLoopWaker;
    std::unique_ptr<platform::XEventQueueWatcher> xEventQueueWatcher;
    std::unique_ptr<platform::WindowPicturesInUse> windowPicturesInUse;
    // Decodes the main window's pictures while the desktop is set up.
    std::unique_ptr<artwork::BackgroundDecoder> firstPaintPictures;
    x52718_application::ApplicationStartupProcess startupProcess;
    bool startupProcessRegistered; // set while constructing, before the look-and-feel
    x52718_ui::DefaultLookAndFeel lookAndFeel;
};
