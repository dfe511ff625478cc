// Tab and Shift+Tab through the main window in reading order, the focus ring on the control that
// has the focus in both colour schemes, and Space on a focused tab.

#include "tests/menu/KeyboardWindowFixture.h"

#include "midi/MidiDeviceManager.h"
#include "tuning/TuningPaneComponent.h"
#include "ui/program/FavoriteEditComponent.h"
#include "ui/program/ProgramListComponent.h"
#include "ui/program/ProgramPaneComponent.h"
#include "ui/window/DefaultLookAndFeel.h"
#include "ui/window/MainComponent.h"

namespace
{
class KeyboardFocusTest : public menu_test::KeyboardWindowFixture
{
protected:
    void TearDown() override
    {
        midi::MidiDeviceManager::getInstance()->setMemberCode(-1);
        KeyboardWindowFixture::TearDown();
    }

    MainComponent& content() { return *dynamic_cast<MainComponent*>(window->getContentComponent()); }

    juce::Component* tabButton(int index) { return content().getTabs().getTabbedButtonBar().getTabButton(index); }

    ProgramPaneComponent& programPane()
    {
        return *dynamic_cast<ProgramPaneComponent*>(content().getTabs().getTabContentComponent(0));
    }

    TuningEditComponent& tuningEditor()
    {
        return *dynamic_cast<TuningPaneComponent*>(content().getTabs().getTabContentComponent(1))->getTuningEditComponent();
    }

    FavoriteEditComponent& favourites()
    {
        return *dynamic_cast<FavoriteEditComponent*>(programPane().getRightPane()->getViewport().getViewedComponent());
    }

    // The header's buttons in reading order: Write PROG, Write ALL, Receive PROG, Receive ALL.
    std::vector<juce::Component*> headerStops()
    {
        auto& header = content().getHeader();
        return { &header.getButton(1), &header.getButton(0), &header.getButton(2), &header.getButton(3) };
    }

    // Where the focus goes at each of count presses of Tab (or Shift+Tab).
    std::vector<juce::Component*> walk(size_t count, bool backwards = false)
    {
        std::vector<juce::Component*> focused;
        for (size_t i = 0; i < count; ++i)
        {
            press(juce::KeyPress::tabKey, backwards ? juce::ModifierKeys::shiftModifier : 0);
            focused.push_back(juce::Component::getCurrentlyFocusedComponent());
        }
        return focused;
    }
};

std::vector<juce::Component*> joined(std::initializer_list<std::vector<juce::Component*>> parts)
{
    std::vector<juce::Component*> all;
    for (const auto& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}
} // namespace

TEST_F(KeyboardFocusTest, TabGoesThroughHeaderTabsListAndFavouritesInReadingOrderAndShiftTabBack)
{
    ASSERT_EQ(juce::Component::getCurrentlyFocusedComponent(), &content()) << "the window hands its focus to its page tree";

    std::vector<juce::Component*> tiles;
    for (int slot = 0; slot < 8; ++slot)
        tiles.push_back(&favourites().getTile(slot));
    auto* list = &programPane().getLeftPane()->getProgramList()->getTable();
    const auto order = joined({ headerStops(), { tabButton(0), tabButton(1), list }, tiles });

    EXPECT_EQ(walk(order.size() + 1), joined({ order, { order.front() } })) << "and round again";

    // Shift+Tab from the first stop goes round to the last and back through them all.
    auto backwards = order;
    std::reverse(backwards.begin(), backwards.end());
    EXPECT_EQ(walk(order.size(), true), backwards);

    // From a control inside the list's rows Tab goes on from the list.
    auto* row = list->getComponentForRowNumber(1);
    ASSERT_NE(row, nullptr);
    juce::Component* cell = nullptr;
    for (auto* child : row->getChildren())
        if (child->getNumChildComponents() > 0)
            cell = child->getChildComponent(0);
    ASSERT_NE(cell, nullptr);
    cell->setWantsKeyboardFocus(true);
    cell->grabKeyboardFocus();
    ASSERT_TRUE(cell->hasKeyboardFocus(false));
    EXPECT_EQ(walk(1), std::vector<juce::Component*> { tiles.front() });
    EXPECT_EQ(walk(2, true), (std::vector<juce::Component*> { list, tabButton(1) }));

    // With nothing focused (as a window manager's activation can leave the window) the keys come
    // to the window itself: Tab enters at the first stop, Shift+Tab at the last.
    juce::Component::unfocusAllComponents();
    EXPECT_EQ(walk(1), std::vector<juce::Component*> { order.front() });
    juce::Component::unfocusAllComponents();
    EXPECT_EQ(walk(1, true), std::vector<juce::Component*> { order.back() });
}

TEST_F(KeyboardFocusTest, SpaceOnTheFocusedTabShowsItsPageWhereTabGoesThroughTheEditorInKeyboardOrder)
{
    walk(headerStops().size() + 2);
    ASSERT_EQ(juce::Component::getCurrentlyFocusedComponent(), tabButton(1));
    press(juce::KeyPress::spaceKey);
    ASSERT_TRUE(svtn_test::runMessageLoopUntil([this] { return content().getTabs().getCurrentTabIndex() == 1; }))
        << "Space on the MICROTUNING tab did not show its page";

    auto& editor = tuningEditor();
    std::vector<juce::Component*> order;
    for (int slot = 0; slot < 6; ++slot)
        order.push_back(&editor.getScaleSlotButton(slot));
    for (int slot = 0; slot < 6; ++slot)
        order.push_back(&editor.getOctaveSlotButton(slot));
    for (int key = 0; key < 12; ++key)
    {
        order.push_back(&editor.getCentBox(key));
        order.push_back(&editor.getNoteBox(key));
    }
    for (auto* button : std::initializer_list<juce::Component*> { &editor.getReceiveButton(), &editor.getWriteButton(),
                                                                  &editor.getInitializeButton(), &editor.getTemplateButton() })
        order.push_back(button);
    order.push_back(headerStops().front());
    EXPECT_EQ(walk(order.size()), order);

    // A click on the page gives it the focus for Left and Right; Tab goes on into its controls.
    editor.grabKeyboardFocus();
    EXPECT_EQ(walk(1), std::vector<juce::Component*> { order.front() });
}

TEST_F(KeyboardFocusTest, TheFocusedControlWearsTheRingOfTheColourScheme)
{
    for (const int memberCode : { -1, x52718_ui::DefaultLookAndFeel::darkMemberCode })
    {
        SCOPED_TRACE(memberCode);
        midi::MidiDeviceManager::getInstance()->setMemberCode(memberCode);
        const auto ring = x52718_ui::DefaultLookAndFeel::focusOutlineColour(memberCode == 8);

        juce::Component* list = &programPane().getLeftPane()->getProgramList()->getTable();
        juce::Component* tile = &favourites().getTile(2);
        for (auto* control : { headerStops().front(), tabButton(1), list, tile })
        {
            SCOPED_TRACE(control->getName() + " " + juce::String(typeid(*control).name()));
            control->grabKeyboardFocus();
            ASSERT_TRUE(control->hasKeyboardFocus(false));
            svtn_test::deliverPendingMessages(); // the ring follows the focus at the next message

            auto* parent = control->getParentComponent();
            const auto picture = parent->createComponentSnapshot(control->getBounds(), true, 1.0f);
            const juce::Point<int> edge(1, picture.getHeight() / 2);
            EXPECT_EQ(picture.getPixelAt(edge.x, edge.y), ring) << "left edge";
            EXPECT_EQ(picture.getPixelAt(picture.getWidth() - 2, edge.y), ring) << "right edge";

            // Gone again when the focus leaves for a component that wears none.
            content().grabKeyboardFocus();
            svtn_test::deliverPendingMessages();
            const auto after = parent->createComponentSnapshot(control->getBounds(), true, 1.0f);
            EXPECT_NE(after.getPixelAt(edge.x, edge.y), ring);
        }
    }
}
