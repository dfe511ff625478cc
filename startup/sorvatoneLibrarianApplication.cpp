#include "startup/sorvatoneLibrarianApplication.h"

#include "data/CQVWResource.h"
#include "app/CurrentLanguageModel.h"
#include "app/DataEditStatus.h"
#include "app/FileOperations.h"
#include "base/ModalDialogState.h"
#include "app/PreferenceKeys.h"
#include "app/PreferencesData.h"
#include "startup/StartupConfiguration.h"
#include "menu/ApplicationMenuManager.h"
#include "midi/MidiCommunicationManager.h"
#include "midi/MidiDeviceManager.h"
#include "platform/DesktopScale.h"
#include "platform/EnvironmentValue.h"
#include "platform/TerminationSignals.h"
#include "ui/window/FontLibrary.h"
#include "ui/window/FontPreparation.h"
#include "ui/window/InterfaceLanguage.h"
#include "ui/window/MainComponent.h"
#include "ui/window/MainWindowManager.h"
#include "ui/presets/PresetWindowManager.h"
#include "ui/dialogs/OpenDialogs.h"
#include "ui/dialogs/ShowAlertDialog.h"

#include <cstdio>
#include <cstdlib>

namespace
{
constexpr const char* applicationTypefaceName = "Arial Unicode MS";
constexpr float defaultFontHeight = 16.0f;
constexpr int menuBarHeight = 20;

// A termination signal is a quit request that must not be lost, nor the user's edits with it.
// The device search that refuses a quit runs out within moments, so the request waits for it.
// While a dialog, a chooser or an exchange with the instrument is open (an error alert nobody is
// there to read, a progress dialog), the signal ends the run at once when nothing is unsaved: the
// loops return and shutdown follows. With unsaved changes what is open is ended first, as its own
// Cancel ends it, and then the request is the usual quit request, unsaved-changes question
// included, as it is with nothing open.
void quitOnTerminationSignal();

// Set while what is open is being ended: a second signal meanwhile joins the first.
bool endingWhatIsOpen = false;

// One at a time from the top: ending one lets its caller go on, which may close or open another.
void endWhatIsOpenThenQuit()
{
    if (ui::OpenDialogs::anyOpen())
    {
        ui::OpenDialogs::closeTopmost();
        juce::Timer::callAfterDelay(50, endWhatIsOpenThenQuit);
        return;
    }
    endingWhatIsOpen = false;
    quitOnTerminationSignal();
}

void quitOnTerminationSignal()
{
    auto* app = juce::JUCEApplicationBase::getInstance();
    if (app == nullptr || endingWhatIsOpen)
        return;

    if (ui::OpenDialogs::anyOpen())
    {
        if (! application::DataEditStatus::getInstance()->isEdited())
        {
            sorvatoneLibrarianApplication::quitApplication();
            return;
        }
        endingWhatIsOpen = true;
        // A file handed over behind what is open waits for the question: answered, it opens
        // instead of the quit, and nothing it asks is ended as what was open is.
        if (auto* own = dynamic_cast<sorvatoneLibrarianApplication*>(app))
            own->holdHandedOverFiles(true);
        endWhatIsOpenThenQuit();
        return;
    }
    if (midi::deviceSearchRunning)
    {
        juce::Timer::callAfterDelay(50, quitOnTerminationSignal);
        return;
    }
    app->systemRequestedQuit();
    if (auto* own = dynamic_cast<sorvatoneLibrarianApplication*>(app))
        own->holdHandedOverFiles(false);
}
// The desktop and the typeface cache must outlive the font library, whose destructor hands the
// default look-and-feel back and clears the cache; objects deleted at shutdown go newest first,
// so they are made before it. The fonts are prepared meanwhile.
void prepareFontsAndLanguage()
{
    ui::FontPreparation fontPreparation;
    juce::Desktop::getInstance();
    platform::followDesktopScale();
    juce::Typeface::clearTypefaceCache();

    fontPreparation.wait();
    // After the fonts' scan: Japanese needs an installed font that can draw it.
    auto* language = x52718_application::CurrentLanguageModel::getInstance();
    language->language = x52718_ui::getInterfaceLanguage();
    auto* fonts = ui::FontLibrary::getInstance();
    fonts->setDefaultTypefaceName(applicationTypefaceName);
    fonts->setDefaultFont(juce::Font(applicationTypefaceName, defaultFontHeight, juce::Font::plain));
    language->defaultTypefaceName = fonts->getDefaultTypefaceName();
    fonts->getTypefaceResolver().setSansSerifTypefaceName(language->defaultTypefaceName);
}

// Runs the function once the main window's first picture is on the screen (at once when it is
// already, or when there is no window, or when the work does not need to wait).
void afterFirstPaint(std::function<void()> function, bool waitForThePicture)
{
    auto* window = x52718_ui::MainWindowManager::getInstance()->getMainWindow();
    if (waitForThePicture && window != nullptr)
        window->callAfterFirstPaint(std::move(function));
    else
        function();
}
} // namespace

sorvatoneLibrarianApplication::sorvatoneLibrarianApplication(x52718_application::StartArguments start)
    : startArguments(std::move(start)), startupProcessRegistered(registerStartupProcess())
{
}

bool sorvatoneLibrarianApplication::registerStartupProcess()
{
    // The device manager is the first application singleton in existence.
    midi::MidiDeviceManager::getInstance()->addListener(&startupProcess);
    return true;
}

bool sorvatoneLibrarianApplication::initialiseApp()
{
    // One instance per user and X display: another display is another desktop.
    // The start has refused a DISPLAY that is not UTF-8 text.
    const platform::EnvironmentValue display("DISPLAY");
    singleInstance = std::make_unique<platform::SingleInstance>(
        platform::SingleInstance::nameForDisplay("sorvatone-patch-archive", display.textOrEmpty().toRawUTF8()));
    // The running instance may have another working folder: this one goes along. One that is
    // ending refuses it, and this start then runs in its place.
    const auto start = singleInstance->startOrHandOver(startArguments.toList());
    if (start != platform::SingleInstance::Start::running)
    {
        if (start == platform::SingleInstance::Start::notAnswered)
        {
            // Started from a file manager, nobody reads standard error.
            std::fprintf(stderr, "sorvatone Patch Archive is already running but did not answer.\n");
            // A logout or kill ends the alert as its OK would.
            platform::awaitTerminationSignals(quitOnTerminationSignal);
            prepareFontsAndLanguage();
            showAlertDialog(CQVWResource::getString("CommonErrorDialogTitle"),
                            CQVWResource::getString("AlreadyRunningNoAnswerMessage"));
            setApplicationReturnValue(1);
        }
        singleInstance.reset();
        return false;
    }
    // This start's own arguments go first; what later starts hand over while the start-up runs
    // (and shows its notices) comes after them, the newest last.
    commandLines = std::make_unique<x52718_application::CommandLineQueue>(startupProcess);
    commandLines->hold();
    commandLines->process(startArguments);
    singleInstance->onHandOver = [this](const platform::SingleInstance::List& list) {
        commandLines->process(x52718_application::StartArguments::fromList(list));
    };
    // The framework's own step adds nothing on Linux beyond its base's (a macOS menu), and is private.
    return juce::JUCEApplicationBase::initialiseApp();
}

void sorvatoneLibrarianApplication::initialise(const juce::String&)
{
    platform::awaitTerminationSignals(quitOnTerminationSignal);
    messageLoopWaker = std::make_unique<platform::MessageLoopWaker>();
    firstPaintPictures = std::make_unique<artwork::BackgroundDecoder>(MainComponent::picturesOfTheFirstPaint());
    prepareFontsAndLanguage();

    // Reading the preset libraries waits for the main window's first picture, unless something
    // before it needs them: the preset window shown at start, or a file named on the command
    // line (a preset library given there goes into the folder after the factory one).
    configureApplicationAtStartup(PresetLibraries::readLater);
    const bool presetsAtOnce = ! startArguments.arguments.empty()
                               || x52718_preferences::PreferencesData::getInstance()->getBool(
                                   x52718_preferences::ShowPresetWindowKey, false);
    if (presetsAtOnce)
        installAndReadPresetLibraries();

    auto* windows = x52718_ui::MainWindowManager::getInstance();
    if (windows->getMainWindow() == nullptr)
    {
        // The window places itself from the saved geometry, shows its title, registers with the
        // edited flag and the current file, and makes the tooltip window.
        auto window = std::make_unique<MainAppWindow>(MainAppWindow::Showing::whenAsked);
        auto* menus = x52718_menu::ApplicationMenuManager::getInstance();
        window->setMenuBar(menus, menuBarHeight);
        window->enableMenuBarKeys();
        // Shortcuts work while the window has the focus.
        window->addKeyListener(menus->commandManager.getKeyMappings());
        windows->setMainWindow(std::move(window));
        // Shown complete: the menu bar and the look-and-feel were laid out before the screen.
        windows->getMainWindow()->showOnDesktop();
        // The device search pauses the message thread for its settling times, so it starts once
        // the user sees the window. Ports opened by name need no search and open at once.
        afterFirstPaint([] { midi::MidiDeviceManager::getInstance()->openPorts(); },
                        midi::MidiDeviceManager::getInstance()->isAutoScan());
    }

    if (! presetsAtOnce)
        afterFirstPaint([] { installAndReadPresetLibraries(); }, true);

    // Without the queue watcher a closed dialog's picture can stay on the main window until the
    // mouse moves; without the pictures kept in use a popup clicked open after a few quiet
    // seconds closed at once.
    if (auto* window = windows->getMainWindow())
    {
        xEventQueueWatcher = std::make_unique<platform::XEventQueueWatcher>(*window);
        windowPicturesInUse = std::make_unique<platform::WindowPicturesInUse>(*window);
    }

    // Said once: the next start reads the file this run writes.
    if (const auto notice = preferencesResetNotice(); notice.isNotEmpty())
        showAlertDialog(CQVWResource::getString("PreferencesDialogTitle"), notice);

    commandLines->release();

    // A dialog of the command line ran its own event loop and the first handling already ran.
    if (startupProcess.startupCompleted)
        return;

    const auto* preferences = x52718_preferences::PreferencesData::getInstance();
    if (preferences->getBool(x52718_preferences::ShowPresetWindowKey, false))
    {
        x52718_ui::PresetWindowManager::getInstance()->showWindow();
        if (auto* window = windows->getMainWindow())
            window->toFront(true);
    }

    if (preferences->getBool(x52718_preferences::MidiPortAutoScanKey, true))
        afterFirstPaint([] { midi::MidiDeviceManager::getInstance()->startDeviceScan(); }, true);
    else
        startupProcess.triggerAsyncUpdate();
}

void sorvatoneLibrarianApplication::shutdown()
{
    singleInstance.reset();
    commandLines.reset();
    messageLoopWaker.reset();
    xEventQueueWatcher.reset();
    windowPicturesInUse.reset();
    firstPaintPictures.reset();

    // A later start that handed its command line over built no window and has nothing to close.
    auto* windows = x52718_ui::MainWindowManager::getInstanceWithoutCreating();
    if (windows == nullptr || windows->getMainWindow() == nullptr)
        return;

    // The live senders must not be inside an exchange when the ports go.
    if (auto* communication = x52718_midi::MidiCommunicationManager::getInstanceWithoutCreating())
        communication->stopTransmitters();
    auto* deviceManager = midi::MidiDeviceManager::getInstance();
    if (deviceManager->isConnected())
        deviceManager->closePorts();

    windows->deleteMainWindow();
}

bool sorvatoneLibrarianApplication::confirmQuit()
{
    // A dialog's or an exchange's own loop is still running; quitting would pull the window and
    // the ports from under it.
    if (ui::ModalDialogState::getInstance()->isModalDialogOpen())
        return false;
    if (auto* communication = x52718_midi::MidiCommunicationManager::getInstanceWithoutCreating())
        if (communication->busy)
            return false;

    if (auto* window = x52718_ui::MainWindowManager::getInstance()->getMainWindow())
        window->toFront(true);

    if (confirmDiscardChanges() != 0)
        return false;
    if (midi::deviceSearchRunning)
        return false;
    // A file handed over while the question was asked is a newer request than the quit: the
    // application stays and opens it.
    auto* app = dynamic_cast<sorvatoneLibrarianApplication*>(juce::JUCEApplicationBase::getInstance());
    return app == nullptr || app->stopTakingHandOvers();
}

void sorvatoneLibrarianApplication::holdHandedOverFiles(bool hold)
{
    if (commandLines == nullptr || hold == handedOverFilesHeld)
        return;
    handedOverFilesHeld = hold;
    if (hold)
        commandLines->hold();
    else
        commandLines->release();
}

bool sorvatoneLibrarianApplication::stopTakingHandOvers()
{
    if (commandLines != nullptr && commandLines->waiting() > 0)
        return false;
    return singleInstance == nullptr || singleInstance->stopTaking();
}

void sorvatoneLibrarianApplication::quitApplication()
{
    quit();
    if (auto* app = dynamic_cast<sorvatoneLibrarianApplication*>(juce::JUCEApplicationBase::getInstance()))
    {
        // A later start from now on runs in this one's place once it has ended.
        if (app->singleInstance != nullptr)
            app->singleInstance->stopTakingAnyway();
        if (app->messageLoopWaker != nullptr)
            app->messageLoopWaker->wake();
    }
}

void sorvatoneLibrarianApplication::systemRequestedQuit()
{
    if (confirmQuit())
        quitApplication();
}
