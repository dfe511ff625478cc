/*
 * Builds the preset window completely off screen, places it from four stored geometry preferences,
 * and only then puts it on the desktop and shows it. Every move and resize copies the bounds into
 * savedBounds, and the destructor writes that copy back to the preferences, so the next window
 * opens where this one last was. Each native peer it gets is described to the window manager as a
 * window owned by the application, and the close button leaves the deletion to the manager.
 */
#include "ui/presets/PresetWindow.h"

#include "platform/X11WindowClass.h"

#include "data/CQVWResource.h"
#include "app/PreferenceKeys.h"
#include "app/PreferencesData.h"
#include "ui/window/ApplicationIcon.h"
#include "ui/window/DefaultLookAndFeel.h"
#include "ui/presets/PresetListComponent.h"
#include "ui/presets/PresetWindowManager.h"

namespace x52718_ui
{
namespace
{
constexpr int minimumSide = 100;

juce::Colour windowBackground()
{
    return DefaultLookAndFeel::isDarkDevice() ? juce::Colour(0xff111111) : juce::Colours::white;
}

// Returns the first display whose whole area overlaps the rectangle at all. It returns null when
// none does, which marks a stored place as off screen.
const juce::Displays::Display* displayMeeting(juce::Rectangle<int> area)
{
    for (const auto& display : juce::Desktop::getInstance().getDisplays().displays)
        if (display.totalArea.intersects(area))
            return &display;
    return nullptr;
}
} // namespace

PresetWindow::PresetWindow()
    : juce::DocumentWindow(CQVWResource::getString("PresetWindowTitle"), windowBackground(),
                           juce::DocumentWindow::closeButton, false)
{
    // Built completely before it reaches the desktop: the title-bar and resize settings each
    // replace a native window that exists, and what was sent to the one replaced (a close
    // request, a click) found no window and was dropped.
    setUsingNativeTitleBar(true);
    setResizable(true, false);
    // The content is owned and the window sized to it (250 x 500) before placement, so that size
    // is the default when no size is stored.
    setContentOwned(new PresetListComponent(), true);
    placeFromPreferences();

    const auto icon = ui::windowIcon();
    setIcon(icon);
    // addToDesktop creates the peer, which then gets the icon directly as well.
    addToDesktop();
    if (auto* peer = getPeer(); peer != nullptr && icon.isValid())
        peer->setIcon(icon);
    setVisible(true);
}

juce::ComponentPeer* PresetWindow::createNewPeer(int styleFlags, void* nativeWindowToAttachTo)
{
    // Called for each peer the window gets, so every peer it is given carries the same
    // description.
    auto* peer = juce::DocumentWindow::createNewPeer(styleFlags, nativeWindowToAttachTo);
    if (peer != nullptr)
        platform::describeToWindowManager(*peer, *this, platform::WindowRole::ownedWindow);
    return peer;
}

PresetWindow::~PresetWindow()
{
    saveBounds();
}

void PresetWindow::placeFromPreferences()
{
    using namespace x52718_preferences;
    const auto* preferences = PreferencesData::getInstance();
    const int x = preferences->getInt(PresetWindowPositionXKey, -1);
    const int y = preferences->getInt(PresetWindowPositionYKey, -1);
    // Worked sizes: a stored width of 50 becomes 100, and on a user area 1920 pixels wide a stored
    // 3000 becomes 1920.
    int w = juce::jmax(minimumSide, preferences->getInt(PresetWindowWidthKey, getWidth()));
    int h = juce::jmax(minimumSide, preferences->getInt(PresetWindowHeightKey, getHeight()));

    const auto* display = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay();
    if (display != nullptr)
    {
        w = juce::jmin(w, display->userArea.getWidth());
        h = juce::jmin(h, display->userArea.getHeight());
    }

    const juce::Rectangle<int> stored(x, y, w, h);
    // A negative coordinate counts as no stored place, so such a window is centred as well.
    if (x < 0 || y < 0 || displayMeeting(stored) == nullptr)
    {
        // centreWithSize goes through setBounds, so resized() and moved() still record savedBounds
        // on this path.
        centreWithSize(w, h);
        return;
    }
    setBounds(stored);
    savedBounds = stored;
}

void PresetWindow::saveBounds()
{
    using namespace x52718_preferences;
    auto* preferences = PreferencesData::getInstance();
    preferences->setInt(PresetWindowPositionXKey, savedBounds.getX());
    preferences->setInt(PresetWindowPositionYKey, savedBounds.getY());
    preferences->setInt(PresetWindowWidthKey, savedBounds.getWidth());
    preferences->setInt(PresetWindowHeightKey, savedBounds.getHeight());
}

void PresetWindow::resized()
{
    juce::DocumentWindow::resized();
    savedBounds = getBounds();
}

void PresetWindow::moved()
{
    juce::DocumentWindow::moved();
    savedBounds = getBounds();
}

void PresetWindow::closeButtonPressed()
{
    // The manager deletes the window in handleAsyncUpdate, after this callback has returned.
    PresetWindowManager::getInstance()->triggerAsyncUpdate();
}
} // namespace x52718_ui
