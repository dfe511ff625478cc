// The menu bar from the keyboard alone: F10, a lone Alt and Alt with a menu's letter open the
// menus; the framework's menus then take the arrows and Return.

#include "tests/menu/KeyboardWindowFixture.h"
#include "tests/menu/ScriptedCommandSeam.h"

#include "data/CQVWResource.h"
#include "app/actions/SetProgramNameAction.h"
#include "ui/window/MainComponent.h"

#include <algorithm>

namespace
{
using menu_test::libraryProgram;

// Modifier flags as press and setModifiers take them, joined with | where a step needs more than
// one.
constexpr int alt = juce::ModifierKeys::altModifier;
constexpr int ctrl = juce::ModifierKeys::ctrlModifier;
constexpr int shift = juce::ModifierKeys::shiftModifier;

// The pop-up menu on the screen; nullptr when none is.
juce::Component* shownMenu()
{
    auto& desktop = juce::Desktop::getInstance();
    // Takes the first showing desktop window whose accessibility role is a pop-up menu, so a menu
    // that has been hidden does not count.
    for (int index = 0; index < desktop.getNumComponents(); ++index)
        if (auto* component = desktop.getComponent(index); component != nullptr && component->isShowing())
            if (auto* handler = component->getAccessibilityHandler())
                if (handler->getRole() == juce::AccessibilityRole::popupMenu)
                    return component;
    return nullptr;
}

// One titled item of a shown menu. highlighted is its accessibility focus, and y is its screen
// position, used to sort items top to bottom.
struct ShownItem
{
    juce::String title;
    bool highlighted;
    int y;
};

// Walks the whole child tree depth-first, so items nested in the menu's inner components are
// found. Untitled children are not collected but are still searched.
void collectItems(juce::Component& parent, std::vector<ShownItem>& items)
{
    for (auto* child : parent.getChildren())
    {
        if (auto* handler = child->getAccessibilityHandler(); handler != nullptr && handler->getTitle().isNotEmpty())
            items.push_back({ handler->getTitle(), handler->hasFocus(false), child->getScreenY() });
        collectItems(*child, items);
    }
}

// The titles of the shown menu's items, top to bottom.
std::vector<ShownItem> shownItems()
{
    std::vector<ShownItem> items;
    if (auto* menu = shownMenu())
        collectItems(*menu, items);
    // stable_sort keeps tree order among items at the same height.
    std::stable_sort(items.begin(), items.end(), [](const auto& a, const auto& b) { return a.y < b.y; });
    return items;
}

std::vector<juce::String> shownTitles()
{
    std::vector<juce::String> titles;
    for (const auto& item : shownItems())
        titles.push_back(item.title);
    return titles;
}

// Empty when no item has focus, which no menu title equals.
juce::String highlightedTitle()
{
    for (const auto& item : shownItems())
        if (item.highlighted)
            return item.title;
    return {};
}

// The titles of a menu's items as the menu bar builds it; only the enabled ones when asked.
std::vector<juce::String> menuTitles(int menuIndex, bool enabledOnly = false)
{
    // Built fresh from the menu manager, so titles follow the current modes and command states.
    // The menu is kept in a local because the iterator works on it in place.
    const auto menu = x52718_menu::ApplicationMenuManager::getInstance()->getMenuForIndex(menuIndex, {});
    std::vector<juce::String> titles;
    for (juce::PopupMenu::MenuItemIterator it(menu); it.next();)
        if (! it.getItem().isSeparator && (it.getItem().isEnabled || ! enabledOnly))
            titles.push_back(it.getItem().text);
    return titles;
}

// The index of the menu on the screen; -1 when none is.
int shownMenuIndex()
{
    const auto titles = shownTitles();
    if (titles.empty())
        return -1;
    // A shown menu is recognised by comparing all its titles, in order, with each of the four bar
    // menus. A pop-up matching none fails the test and returns -2, which no case expects.
    for (int index = 0; index < 4; ++index)
        if (titles == menuTitles(index))
            return index;
    ADD_FAILURE() << "a menu that is none of the menu bar's";
    return -2;
}

// Records each command id the command manager reports as invoked, in order; changes to the command
// list are ignored.
struct InvokedCommands : juce::ApplicationCommandManagerListener
{
    void applicationCommandInvoked(const juce::ApplicationCommandTarget::InvocationInfo& info) override
    {
        ids.push_back(info.commandID);
    }
    void applicationCommandListChanged() override {}
    std::vector<juce::CommandID> ids;
};

class MenuBarKeysTest : public menu_test::KeyboardWindowFixture
{
protected:
    // Delivers the queued messages after dismissing, so the next case starts with no menu on
    // screen. The assert stops the test if one remains.
    void closeMenus()
    {
        juce::PopupMenu::dismissAllActiveMenus();
        svtn_test::deliverPendingMessages();
        ASSERT_EQ(shownMenu(), nullptr);
    }
};
} // namespace

TEST_F(MenuBarKeysTest, F10AndAltWithAMenuLetterOpenTheirMenuAndLeftAndRightMoveAlongTheBar)
{
    struct Step
    {
        int key;
        int modifiers;
    };
    // F10 opens the first menu, and Alt with f, e, m or o opens menus 0 to 3, also with a capital
    // letter and no Shift. Left and Right wrap at both ends: F10, Left reaches menu 3, and Alt+O,
    // Right reaches menu 0. Shift or Ctrl with F10, an unknown letter, Ctrl with Alt, and a bare
    // letter open nothing.
    struct Case
    {
        const char* keys;
        std::vector<Step> steps;
        int menu; // -1: none
    } cases[] = {
        { "F10", { { juce::KeyPress::F10Key, 0 } }, 0 },
        { "Alt+F", { { 'f', alt } }, 0 },
        { "Alt+E", { { 'e', alt } }, 1 },
        { "Alt+M", { { 'm', alt } }, 2 },
        { "Alt+O", { { 'o', alt } }, 3 },
        { "Alt+Shift-less capital M", { { 'M', alt } }, 2 },
        { "F10, Right", { { juce::KeyPress::F10Key, 0 }, { juce::KeyPress::rightKey, 0 } }, 1 },
        { "F10, Left", { { juce::KeyPress::F10Key, 0 }, { juce::KeyPress::leftKey, 0 } }, 3 },
        { "Alt+O, Right", { { 'o', alt }, { juce::KeyPress::rightKey, 0 } }, 0 },
        { "Shift+F10", { { juce::KeyPress::F10Key, shift } }, -1 },
        { "Ctrl+F10", { { juce::KeyPress::F10Key, ctrl } }, -1 },
        { "Alt+X", { { 'x', alt } }, -1 },
        { "Ctrl+Alt+F", { { 'f', alt | ctrl } }, -1 },
        { "F", { { 'f', 0 } }, -1 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.keys);
        // Messages are delivered after each key, so a menu opened by one key is on screen before
        // the next arrives.
        for (const auto& step : c.steps)
        {
            press(step.key, step.modifiers);
            svtn_test::deliverPendingMessages();
        }
        EXPECT_EQ(shownMenuIndex(), c.menu);
        closeMenus();
    }
}

TEST_F(MenuBarKeysTest, AltPressedAndReleasedAloneOpensTheFirstMenuAnythingInBetweenCancelsIt)
{
    // The header is reached through the window's content, which must be the main component.
    auto* content = dynamic_cast<MainComponent*>(window->getContentComponent());
    ASSERT_NE(content, nullptr);
    auto* header = &content->getHeader();
    struct Case
    {
        const char* what;
        std::function<void()> between;
        int firstModifiers;
        int menu;
    } cases[] = {
        { "Alt alone", [] {}, alt, 0 },
        { "a key with Alt", [this] { press('a', alt); }, alt, -1 },
        { "a click with Alt",
          [&] {
              // Where nothing else happens: the logo in the header.
              const auto at = window->getLocalPoint(header, juce::Point<float>(60.0f, 30.0f));
              // The Alt click goes straight to the window's peer as a press and a release at the
              // same point, with Alt held throughout.
              auto* peer = window->getPeer();
              const auto mouse = juce::MouseInputSource::InputSourceType::mouse;
              peer->handleMouseEvent(mouse, at, juce::ModifierKeys(alt | juce::ModifierKeys::leftButtonModifier),
                                     juce::MouseInputSource::defaultPressure, 0.0f, juce::Time::currentTimeMillis());
              peer->handleMouseEvent(mouse, at, juce::ModifierKeys(alt), juce::MouseInputSource::defaultPressure, 0.0f,
                                     juce::Time::currentTimeMillis());
          },
          alt, -1 },
        { "Ctrl held before Alt", [this] { setModifiers(ctrl | alt); }, ctrl, -1 },
    };
    // Each case holds its first modifiers, runs its action, then releases all keys. Only Alt
    // pressed and released with nothing between opens menu 0; a key, a click, or Ctrl held with
    // Alt cancels it.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        setModifiers(c.firstModifiers);
        c.between();
        setModifiers(0);
        // Delivered after the release, since the menu is looked for only once the release has been
        // handled.
        svtn_test::deliverPendingMessages();
        EXPECT_EQ(shownMenuIndex(), c.menu);
        closeMenus();
    }
}

TEST_F(MenuBarKeysTest, TheArrowsReachEveryEnabledItemOfEveryMenuAndReturnInvokesTheHighlightedOne)
{
    // Dialogs raised by invoked commands go to the scripted seam, which records each one in asked.
    menu_test::ScriptedCommandSeam seam;
    ui::DialogSeam::ScopedReplacement replacement(seam);
    InvokedCommands invoked;
    commandManager().addListener(&invoked);

    // One edit in the history, so that Undo is enabled.
    auto* undoManager = application::ApplicationUndoManager::getInstance();
    // Program 3 before the rename; once Undo is invoked from the keys, it must match this again.
    const auto before = libraryProgram(3).binary;
    undoManager->beginNewTransaction("PasteProgramName");
    undoManager->perform(new x52718_action::SetProgramNameAction(3, libraryProgram(3), "Keys"));
    svtn_test::deliverPendingMessages();

    // The Alt letters of menus 0 to 3, in bar order.
    const char letters[] = { 'f', 'e', 'm', 'o' };
    for (int menu = 0; menu < 4; ++menu)
    {
        // Only enabled items are walked, since the arrows are expected to skip disabled ones.
        const auto enabled = menuTitles(menu, true);
        ASSERT_FALSE(enabled.empty());
        for (size_t item = 0; item < enabled.size(); ++item)
        {
            SCOPED_TRACE(enabled[item]);
            press(letters[menu], alt);
            // Runs item + 1 times, because the first Down highlights the first item. For example,
            // the third enabled item (item 2) needs three presses.
            for (size_t down = 0; down <= item; ++down)
                press(juce::KeyPress::downKey);
            EXPECT_EQ(highlightedTitle(), enabled[item]);
            press(juce::KeyPress::escapeKey);
            svtn_test::deliverPendingMessages();
            EXPECT_EQ(shownMenu(), nullptr) << "Escape closes the menu";
        }
    }
    EXPECT_TRUE(invoked.ids.empty()) << "walking invokes nothing";

    // One command of each menu, each answered by the seam as a user cancelling would.
    const std::pair<char, CommandIds::Id> chosen[] = {
        { 'f', CommandIds::fileOpen },
        { 'e', CommandIds::editUndo },
        { 'm', CommandIds::midiWriteLibrary },
        { 'o', CommandIds::optionAbout },
    };
    for (const auto& [letter, id] : chosen)
    {
        const auto name = commandManager().getNameOfCommand(id);
        SCOPED_TRACE(name);
        press(letter, alt);
        // At most 20 presses, so an item that never appears fails the assert below instead of
        // looping.
        for (int step = 0; step < 20 && highlightedTitle() != name; ++step)
            press(juce::KeyPress::downKey);
        ASSERT_EQ(highlightedTitle(), name);
        invoked.ids.clear();
        // The invocation is awaited on the message loop within a bound, and exactly that one id
        // must arrive.
        press(juce::KeyPress::returnKey);
        ASSERT_TRUE(svtn_test::runMessageLoopUntil([&] { return ! invoked.ids.empty(); }))
            << "no command invoked within the bound";
        EXPECT_EQ(invoked.ids, std::vector<juce::CommandID> { id });
        svtn_test::deliverPendingMessages();
        EXPECT_EQ(shownMenu(), nullptr);
    }
    EXPECT_EQ(libraryProgram(3).binary, before) << "Undo from the keys undid the edit";
    // Open asked about the edited library first, and stopped at the answer.
    ASSERT_EQ(seam.asked.size(), 3u);
    // asked[0] is Open's question. The write library warning and the About dialog follow, so Undo
    // asked nothing.
    EXPECT_EQ(seam.asked[1].title, CQVWResource::getString("WriteWarningDialogTitle"));
    EXPECT_EQ(seam.asked[2].title, CQVWResource::getString("AboutDialogTitle"));

    // Removed before the local listener goes out of scope.
    commandManager().removeListener(&invoked);
}
