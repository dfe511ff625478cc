#include "ui/window/MainAppWindow.h"
#include "ui/window/MainComponent.h"

#include "data/CQVWResource.h"
#include "app/DataEditStatus.h"
#include "app/LastSavedFileStatus.h"
#include "base/ModalDialogState.h"
#include "app/PreferenceKeys.h"
#include "app/PreferencesData.h"
#include "midi/MidiCommunicationManager.h"
#include "platform/WindowSystemFlush.h"
#include "platform/X11WindowClass.h"
#include "platform/X11WindowGeometry.h"
#include "ui/window/ApplicationIcon.h"
#include "ui/window/TooltipWindowManager.h"

namespace
{
// A window manager answers within milliseconds; one that hangs holds the start-up no longer.
constexpr int longestWindowManagerWaitMs = 1000;

juce::String applicationName()
{
    if (auto* app = juce::JUCEApplicationBase::getInstance())
        return app->getApplicationName();
    return JUCE_APPLICATION_NAME_STRING;
}

// The display that holds the largest part of the area; nullptr when the area meets none.
const juce::Displays::Display* displayMeeting(juce::Rectangle<int> area)
{
    const auto* display = juce::Desktop::getInstance().getDisplays().getDisplayForRect(area);
    return display != nullptr && display->totalArea.intersects(area) ? display : nullptr;
}
} // namespace

MainAppWindow::MainAppWindow(Showing showing)
    : juce::DocumentWindow(applicationName(),
                           x52718_ui::DefaultLookAndFeel::isDarkDevice() ? juce::Colour(0xff111111)
                                                                        : juce::Colours::lightgrey,
                           juce::DocumentWindow::allButtons, false)
{
    // The window is built completely before it reaches the desktop: the title-bar and resize
    // settings each make a new native window when one exists, which the user would see as a
    // small window flashing up in the corner before the real one.
    setLookAndFeel(&lookAndFeel);
    setUsingNativeTitleBar(true);
    // The window's keyboard focus goes to its page tree, where Tab can move it on.
    setWantsKeyboardFocus(false);
    setResizable(true, false);

    auto* content = new MainComponent();
    setContentOwned(content, true);
    callAfterFirstPaint([content = juce::Component::SafePointer<MainComponent>(content)] {
        if (content != nullptr)
            content->decodeHiddenPagePicturesAhead();
    });

    placeWindow();
    updateTitle();

    if (showing == Showing::now)
        showOnDesktop();

    // Makes the tooltip window, which sleeps while a modal dialog is open.
    tooltipKeeper = std::make_unique<ui::TooltipWindowKeeper>();

    application::DataEditStatus::getInstance()->addListener(this);
    application::LastSavedFileStatus::getInstance()->addListener(this);
}

MainAppWindow::~MainAppWindow()
{
    auto* preferences = x52718_preferences::PreferencesData::getInstance();
    preferences->setInt(x52718_preferences::MainWindowPositionXKey, lastBounds.getX());
    preferences->setInt(x52718_preferences::MainWindowPositionYKey, lastBounds.getY());
    preferences->setInt(x52718_preferences::MainWindowWidthKey, lastBounds.getWidth());
    preferences->setInt(x52718_preferences::MainWindowHeightKey, lastBounds.getHeight());

    if (auto* status = application::LastSavedFileStatus::getInstanceWithoutCreating())
        status->removeListener(this);
    if (auto* status = application::DataEditStatus::getInstanceWithoutCreating())
        status->removeListener(this);

    tooltipKeeper.reset();
    if (auto* tooltips = x52718_ui::TooltipWindowManager::getInstanceWithoutCreating())
        tooltips->tooltipWindow.reset();

    setLookAndFeel(nullptr);
}

void MainAppWindow::showOnDesktop()
{
    if (! isOnDesktop())
        addToDesktop();
    showIcon();
    updateSizeHints();
    // The window manager is to place the window by its inside (X11WindowGeometry.h), and the
    // framework is to read the window's place only once it has (WindowSystemFlush.h).
    auto* peer = getPeer();
    if (peer != nullptr)
        platform::moveX11WindowClearOfItsFrame(*peer, longestWindowManagerWaitMs);
    setVisible(true);
    if (peer != nullptr)
        platform::waitUntilViewable(*peer, longestWindowManagerWaitMs);

    // The framework paints a window at its next frame timer, up to a frame and a timer hand-over
    // later; the first picture is painted as soon as the message loop takes over instead, when
    // the window is on the screen by then (a window manager may not have mapped it yet; its
    // exposure then brings the paint). Posted, so that start-up work still to be queued after
    // this call keeps its place after the paint.
    if (! firstPaintDone)
        juce::MessageManager::callAsync([safe = juce::Component::SafePointer<MainAppWindow>(this)] {
            if (safe != nullptr && ! safe->firstPaintDone && safe->isShowing())
                if (auto* shown = safe->getPeer(); shown != nullptr && platform::isViewable(*shown))
                    shown->performAnyPendingRepaintsNow();
        });
}

void MainAppWindow::placeWindow()
{
    const auto* preferences = x52718_preferences::PreferencesData::getInstance();
    const int x = preferences->getInt(x52718_preferences::MainWindowPositionXKey, -1);
    const int y = preferences->getInt(x52718_preferences::MainWindowPositionYKey, -1);
    int height = preferences->getInt(x52718_preferences::MainWindowHeightKey, getHeight());

    if (x < 0 || y < 0)
    {
        // First run: centred at the size the content asked for, freely resizable.
        centreWithSize(getWidth(), height);
        return;
    }

    setResizeLimits(fixedWidth, minimumHeight, fixedWidth, maximumHeight);
    height = juce::jlimit(minimumHeight, maximumHeight, height);
    const juce::Rectangle<int> saved(x, y, fixedWidth, height);

    // A place saved on a display that is gone would put the window out of reach; one saved on a
    // larger display is shortened to this display's user area if need be and moved wholly into
    // it, clear of its panels.
    const auto* display = displayMeeting(saved);
    if (display == nullptr)
    {
        centreWithSize(fixedWidth, height);
        return;
    }
    const auto area = display->userArea;
    const auto placed = saved.withHeight(juce::jmax(minimumHeight, juce::jmin(height, area.getHeight()))).constrainedWithin(area);
    setBounds(placed);
    lastBounds = placed;
}

void MainAppWindow::updateTitle()
{
    juce::String file = CQVWResource::getString("CommonUntitledFileName");
    const auto& lastSaved = application::LastSavedFileStatus::getInstance()->getLastSavedFile();
    if (lastSaved.getFullPathName().isNotEmpty())
        file = lastSaved.getFileName();

    auto title = CQVWResource::getString("CommonApplicationName") + " - " + file;
    if (application::DataEditStatus::getInstance()->isEdited())
        title << CQVWResource::getString("CommonWindowTitleModified");
    setName(title);
}

void MainAppWindow::callAfterFirstPaint(std::function<void()> function)
{
    if (firstPaintDone)
    {
        function();
        return;
    }
    if (afterFirstPaint.empty())
    {
        constexpr int longestWaitMs = 1000;
        juce::Timer::callAfterDelay(longestWaitMs, [safe = juce::Component::SafePointer<MainAppWindow>(this)] {
            if (safe != nullptr && ! safe->firstPaintDone)
                safe->runAfterFirstPaintFunctions();
        });
    }
    afterFirstPaint.push_back(std::move(function));
}

void MainAppWindow::paintOverChildren(juce::Graphics& g)
{
    juce::DocumentWindow::paintOverChildren(g);
    if (! firstPaintDone)
    {
        // The framework placed the window once more before its first picture, and its hints with it.
        updateSizeHints();
        runAfterFirstPaintFunctions();
    }
}

void MainAppWindow::runAfterFirstPaintFunctions()
{
    firstPaintDone = true;
    // Posted, so that they run after this paint has reached the screen: the paint's picture is
    // handed to the window system first, before work that can hold the message thread.
    juce::MessageManager::callAsync([] { platform::flushWindowSystem(); });
    for (auto& function : afterFirstPaint)
        juce::MessageManager::callAsync(std::move(function));
    afterFirstPaint.clear();
}

void MainAppWindow::resized()
{
    juce::DocumentWindow::resized();
    lastBounds = getBounds();
    updateSizeHints();
}

void MainAppWindow::moved()
{
    juce::DocumentWindow::moved();
    lastBounds = getBounds();
    updateSizeHints();
}

void MainAppWindow::updateSizeHints()
{
    // The base class hands its constrainer to the peer at every move and resize, and the
    // framework would then write hints of its own (see X11WindowGeometry.h).
    auto* peer = isOnDesktop() ? getPeer() : nullptr;
    if (peer == nullptr || getConstrainer() == nullptr)
        return;
    peer->setConstrainer(nullptr);
    platform::setX11SizeLimits(*peer, *getConstrainer());
}

void MainAppWindow::showIcon()
{
    // The window manager reads the icon from the native window, and every new native window
    // starts without one. It is sent once per native window: the pixels travel to the X server
    // as one 64-bit value each, so the small picture is sent.
    auto* peer = getPeer();
    if (peer == nullptr || peer->getUniqueID() == iconPeerId)
        return;
    iconPeerId = peer->getUniqueID();

    const auto icon = ui::windowIcon(); // decoded once, then kept by the image cache
    if (! icon.isValid())
        return;
    setIcon(icon); // what a drawn title bar would show
    peer->setIcon(icon);
}

juce::ComponentPeer* MainAppWindow::createNewPeer(int styleFlags, void* nativeWindowToAttachTo)
{
    auto* peer = juce::DocumentWindow::createNewPeer(styleFlags, nativeWindowToAttachTo);
    if (peer != nullptr)
        platform::setX11WindowClass(*peer, windowClass);
    return peer;
}

void MainAppWindow::lookAndFeelChanged()
{
    // A change of look-and-feel can change the window's style and so make a new native window.
    juce::DocumentWindow::lookAndFeelChanged();
    showIcon();
    updateSizeHints();
}

void MainAppWindow::closeButtonPressed()
{
    // While a dialog or an exchange with the instrument runs, quitting would pull the window and
    // the ports from under it.
    if (ui::ModalDialogState::getInstance()->isModalDialogOpen())
        return;
    if (auto* communication = x52718_midi::MidiCommunicationManager::getInstanceWithoutCreating())
        if (communication->busy)
            return;

    if (auto* app = juce::JUCEApplicationBase::getInstance())
        app->systemRequestedQuit();
}

void MainAppWindow::enableMenuBarKeys()
{
    if (menuBarKeys == nullptr)
        menuBarKeys = std::make_unique<x52718_menu::MenuBarKeys>(*this);
}

void MainAppWindow::modifierKeysChanged(const juce::ModifierKeys& modifiers)
{
    juce::DocumentWindow::modifierKeysChanged(modifiers);
    if (menuBarKeys != nullptr)
        menuBarKeys->modifierKeysChanged(modifiers);
}

bool MainAppWindow::keyPressed(const juce::KeyPress& key)
{
    auto* focused = juce::Component::getCurrentlyFocusedComponent();
    auto* content = getContentComponent();
    if (key.isKeyCode(juce::KeyPress::tabKey) && content != nullptr && (focused == nullptr || focused == this))
    {
        content->moveKeyboardFocusToSibling(! key.getModifiers().isShiftDown());
        return true;
    }
    return juce::DocumentWindow::keyPressed(key);
}

void MainAppWindow::dataEditStatusChanged(const bool&)
{
    updateTitle();
}

void MainAppWindow::lastSavedFileStatusChanged(const juce::File&)
{
    updateTitle();
}
