/*
 * Exercises the preset window through its singleton manager: the open command, the stored
 * visibility and geometry preferences, the tree of libraries and programs, auditioning a chosen
 * program, marking whole libraries, and drag descriptions. Each test starts with a reset
 * application, no window, no current selection and a recording sink installed for live sending.
 * Geometry preferences start at -1, the row height at 25, and five libraries are loaded with
 * program counts 200, 64, 0, -1 and 500. Broadcasters and the manager are flushed by pairing
 * triggerAsyncUpdate with handleUpdateNowIfNeeded, so every effect can be checked straight away.
 */
#include "tests/menu/OptionsTestSupport.h"

#include "data/CQVWResource.h"
#include "app/CurrentProgramData.h"
#include "app/PreferenceKeys.h"
#include "app/PreferencesData.h"
#include "app/PreferencesDataChangeBroadcaster.h"
#include "app/PresetDataChangeBroadcaster.h"
#include "data/DataCenter.h"
#include "files/PresetFileManager.h"
#include "midi/LiveSendSink.h"
#include "midi/MidiCommunicationManager.h"
#include "tests/support/TestSupport.h"
#include "tests/support/WindowIconProperty.h"
#include "ui/program/DragDescription.h"
#include "ui/presets/PresetDataItem.h"
#include "ui/presets/PresetListComponent.h"
#include "ui/presets/PresetRootItem.h"
#include "ui/presets/PresetWindowManager.h"

using namespace options_test;
using namespace x52718_preferences;

namespace
{
// Keeps a copy of every program queued for live sending so tests can count auditions; tune scale
// and octave data are dropped.
struct RecordingSink : x52718_midi::LiveSendSink
{
    void queueCurrentProgram(const x52718_data::ProgramData& program) override { programs.push_back(program); }
    void queueCurrentTuneScale(const x52718_data::TuneScaleData&) override {}
    void queueCurrentTuneOct(const x52718_data::TuneOctData&) override {}
    std::vector<x52718_data::ProgramData> programs;
};

// Zeroes the 16 name bytes at offset 4, then copies at most 16 characters, so "P0-12" leaves 11
// zero bytes and longer names are cut; the MD5 is refreshed because the binary changed.
void setName(x52718_data::ProgramData& program, const std::string& name)
{
    std::fill(program.binary.begin() + 4, program.binary.begin() + 20, 0);
    std::copy(name.begin(), name.begin() + (ptrdiff_t) std::min<size_t>(name.size(), 16), program.binary.begin() + 4);
    program.updateMd5();
}

// Preset libraries held in memory, one per program count given, named "Library n".
void loadPresetLibraries(const std::vector<int>& programCounts)
{
    auto& presets = x52718_data::DataCenter::getInstance()->presetLibrary.presetData;
    presets.clear();
    for (size_t n = 0; n < programCounts.size(); ++n)
    {
        x52718_data::PresetData preset;
        preset.information.DataID = "Library-" + juce::String((int) n);
        preset.information.Name = "Library " + juce::String((int) n);
        preset.information.NumOfProg = programCounts[n];
        // All 200 slots get names whatever NumOfProg says, so libraries whose count is 0, -1 or
        // 500 still hold 200 named programs.
        for (int p = 0; p < 200; ++p)
            setName(preset.programData[(size_t) p], "P" + std::to_string(n) + "-" + std::to_string(p));
        presets.push_back(preset);
    }
    // Flushing the broadcaster at once makes an open preset window rebuild its tree before this
    // returns.
    data::PresetDataChangeBroadcaster::getInstance()->triggerAsyncUpdate();
    data::PresetDataChangeBroadcaster::getInstance()->handleUpdateNowIfNeeded();
}

// Counts only top-level desktop components that are preset windows; other windows on the desktop
// are ignored.
int countPresetWindows()
{
    int count = 0;
    for (int i = 0; i < juce::Desktop::getInstance().getNumComponents(); ++i)
        count += dynamic_cast<x52718_ui::PresetWindow*>(juce::Desktop::getInstance().getComponent(i)) != nullptr ? 1 : 0;
    return count;
}

class PresetWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        resetApplicationState();
        closeWindowNow();
        x52718_data::CurrentProgramData::getInstance()->clearSelection();
        x52718_midi::MidiCommunicationManager::getInstance()->setLiveSendSink(&sink);
        // A stored -1 is what the geometry test treats as no stored place or size.
        for (const auto* key : { PresetWindowPositionXKey, PresetWindowPositionYKey, PresetWindowWidthKey,
                                 PresetWindowHeightKey })
            preferences().setInt(key, -1);
        preferences().setInt(ProgramListHeightKey, 25);
        loadPresetLibraries({ 200, 64, 0, -1, 500 });
    }

    void TearDown() override
    {
        closeWindowNow();
        x52718_midi::MidiCommunicationManager::getInstance()->setLiveSendSink(nullptr);
        x52718_data::DataCenter::getInstance()->presetLibrary.presetData.clear();
        x52718_file::PresetFileManager::getInstance()->selectedPresets.clear();
        resetApplicationState();
    }

    static PreferencesData& preferences() { return *PreferencesData::getInstance(); }
    static x52718_ui::PresetWindowManager& manager() { return *x52718_ui::PresetWindowManager::getInstance(); }

    // Runs the manager's pending asynchronous update immediately, so a window left open is dealt
    // with without waiting for the message loop.
    static void closeWindowNow()
    {
        manager().triggerAsyncUpdate();
        manager().handleUpdateNowIfNeeded();
    }

    static juce::TreeView& tree()
    {
        // The window's content must be the preset list; the failure is recorded but the test
        // carries on.
        auto* list = dynamic_cast<PresetListComponent*>(manager().getWindow()->getContentComponent());
        EXPECT_NE(list, nullptr);
        return list->getTreeView();
    }

    // Indices follow library order under the hidden root, then program order within a library.
    static juce::TreeViewItem& node(int preset) { return *tree().getRootItem()->getSubItem(preset); }
    static juce::TreeViewItem& leaf(int preset, int program) { return *node(preset).getSubItem(program); }

    RecordingSink sink;
};
} // namespace

TEST_F(PresetWindowTest, OpeningTwiceGivesOneWindowAndClosingStoresItsStateAndGeometry)
{
    EXPECT_TRUE(invoke(CommandIds::optionOpenPresetWindow));
    EXPECT_TRUE(invoke(CommandIds::optionOpenPresetWindow));

    EXPECT_EQ(countPresetWindows(), 1);
    auto* window = manager().getWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->getName(), "Presets");
    EXPECT_TRUE(window->isVisible());
    // The window manager is given the small icon, not the 512-pixel picture.
    const auto icon = svtn_test::iconPropertySeenByOtherClients(window->getPeer());
    EXPECT_TRUE(icon.contains("_NET_WM_ICON = 64, 64,")) << icon.substring(0, 200);
    EXPECT_TRUE(preferences().getBool(ShowPresetWindowKey, false));

    window->setBounds(40, 50, 260, 420);
    window->closeButtonPressed();
    // The close button leaves the window alive during its own callback; it goes away only once the
    // message loop runs.
    EXPECT_EQ(manager().getWindow(), window) << "never deleted inside its own callback";
    EXPECT_TRUE(svtn_test::runMessageLoopUntil([&] { return manager().getWindow() == nullptr; }));

    EXPECT_EQ(countPresetWindows(), 0);
    EXPECT_FALSE(preferences().getBool(ShowPresetWindowKey, true));
    EXPECT_EQ(preferences().getInt(PresetWindowPositionXKey, 0), 40);
    EXPECT_EQ(preferences().getInt(PresetWindowPositionYKey, 0), 50);
    EXPECT_EQ(preferences().getInt(PresetWindowWidthKey, 0), 260);
    EXPECT_EQ(preferences().getInt(PresetWindowHeightKey, 0), 420);
}

// The native window that is shown is the only one the preset window makes: a window shown and
// then made anew (as the title-bar and resize settings do to one that exists) dropped what was
// sent to the one first shown, a close request or a click.
TEST_F(PresetWindowTest, TheWindowShownIsTheOnlyNativeWindowItMakes)
{
    // Native windows are numbered in the order they are made.
    const auto nextNumber = [] {
        juce::Component probe;
        probe.setSize(10, 10);
        probe.addToDesktop(0);
        return probe.getPeer()->getUniqueID();
    };
    // Two throwaway peers give the first number and the spacing between numbers; each probe is
    // destroyed on return. For example, probes numbered 10 and 12 give a step of 2, so the preset
    // window must get 14; an extra native window would push it to 16 or beyond.
    const auto first = nextNumber();
    const auto step = nextNumber() - first;
    const auto before = first + step;

    manager().showWindow();
    ASSERT_NE(manager().getWindow()->getPeer(), nullptr);
    EXPECT_EQ(manager().getWindow()->getPeer()->getUniqueID(), before + step)
        << "the preset window made more than one native window";
}

TEST_F(PresetWindowTest, TheStoredGeometryIsBoundedSoTheWindowStaysReachable)
{
    const auto userArea = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay()->userArea;
    struct Case
    {
        const char* name;
        int x, y, w, h;
        bool centred;
        int expectedWidth, expectedHeight;
    };
    // Width and height below 100 are raised to 100; a stored x of -1 centres the window even when
    // y is given; sizes larger than the display shrink to the user area; a place on no display is
    // centred at the stored size; and no stored size gives the list's natural size.
    const Case cases[] = {
        { "stored place, too narrow", 30, 40, 60, 300, false, 100, 300 },
        { "no place, natural size", -1, -1, -1, -1, true, PresetListComponent::width, PresetListComponent::height },
        { "no place, tiny size", -1, 10, 20, 30, true, 100, 100 },
        { "larger than the display", 0, 0, 50000, 50000, false, userArea.getWidth(), userArea.getHeight() },
        { "on no display", 40000, 40000, 200, 300, true, 200, 300 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        preferences().setInt(PresetWindowPositionXKey, c.x);
        preferences().setInt(PresetWindowPositionYKey, c.y);
        // A case with no width removes both size keys rather than storing -1.
        if (c.w > 0)
        {
            preferences().setInt(PresetWindowWidthKey, c.w);
            preferences().setInt(PresetWindowHeightKey, c.h);
        }
        else
        {
            removePreferences({ PresetWindowWidthKey, PresetWindowHeightKey });
        }
        manager().showWindow();
        const auto bounds = manager().getWindow()->getBounds();
        EXPECT_EQ(bounds.getWidth(), c.expectedWidth);
        EXPECT_EQ(bounds.getHeight(), c.expectedHeight);
        // Centring is checked horizontally only, to within one pixel.
        if (c.centred)
            EXPECT_LE(std::abs(bounds.getCentreX() - userArea.getCentreX()), 1);
        else
            EXPECT_EQ(bounds.getPosition(), juce::Point<int>(c.x, c.y));
        // Each case ends with no window, so the next showWindow starts again from the preferences.
        closeWindowNow();
    }
}

TEST_F(PresetWindowTest, TheTreeHasOneNodePerLibraryAndItsProgramCount)
{
    manager().showWindow();
    auto* root = tree().getRootItem();
    ASSERT_EQ(root->getNumSubItems(), 5);
    // Counts of 0, -1 and 500 all yield the full 200 leaves, while 64 yields 64.
    const int expectedLeaves[] = { 200, 64, 200, 200, 200 };
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(root->getSubItem(i)->getNumSubItems(), expectedLeaves[i]) << "library " << i;
    EXPECT_FALSE(tree().isRootItemVisible());
    EXPECT_EQ(node(1).getUniqueName(), "Library-1");
    // A leaf's unique name joins its library and program indices; a library node uses its DataID.
    EXPECT_EQ(leaf(0, 12).getUniqueName(), "Preset:0-12");
    // Row height comes from ProgramListHeightKey, set to 25 in SetUp.
    EXPECT_EQ(leaf(1, 63).getItemHeight(), 25);

    // The text of a leaf: its number from 1 and the name up to the first 0 or 8-bit byte.
    x52718_data::ProgramData program;
    const struct
    {
        const char* name;
        int index;
        std::vector<juce::uint8> nameBytes;
        const char* text;
    } cases[] = {
        { "short name", 4, { 'W', 'a', 'r', 'm', 0, 'x' }, "[005] Warm" },
        { "all sixteen", 199, std::vector<juce::uint8>(16, 'A'), "[200] AAAAAAAAAAAAAAAA" },
        { "8-bit byte ends it", 0, { 'B', 'r', 0x80, 'x' }, "[001] Br" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Seventeen 'Z' bytes cover one byte past the 16-byte name, so the "all sixteen" case
        // shows the text stops at 16 bytes even with no terminating 0.
        std::fill(program.binary.begin() + 4, program.binary.begin() + 21, 'Z');
        std::copy(c.nameBytes.begin(), c.nameBytes.end(), program.binary.begin() + 4);
        // The zero-based index is shown one-based in three digits: index 4 gives [005] and 199
        // gives [200].
        EXPECT_EQ(PresetDataItem::textOf(c.index, program.binary.data(), program.binary.size()), c.text);
    }
}

TEST_F(PresetWindowTest, SelectingALeafAuditionsItOnce)
{
    // A program chosen in the main list beforehand lets the test check that auditioning a preset
    // clears that choice.
    ui::SelectedProgramStatus::getInstance()->setSelectedPrograms({ 7 });
    manager().showWindow();

    leaf(1, 4).setSelected(true, true);
    auto* current = x52718_data::CurrentProgramData::getInstance();
    EXPECT_EQ(current->source, x52718_data::CurrentProgramData::presetProgram);
    EXPECT_EQ(current->presetIndex, 1);
    EXPECT_EQ(current->programIndex, 4);
    // Exactly one program reaches the sink, and it is a copy of the library's program 4 of library
    // 1.
    ASSERT_EQ(sink.programs.size(), 1u);
    EXPECT_EQ(sink.programs[0].binary, x52718_data::DataCenter::getInstance()->presetLibrary.presetData[1].programData[4].binary);
    EXPECT_TRUE(ui::SelectedProgramStatus::getInstance()->getSelectedPrograms().empty());

    // Deselecting and reselecting the same leaf must not send the program again; only a different
    // program does.
    leaf(1, 4).setSelected(false, false);
    leaf(1, 4).setSelected(true, true);
    EXPECT_EQ(sink.programs.size(), 1u) << "the same program is not sent again";

    leaf(2, 199).setSelected(true, true);
    EXPECT_EQ(sink.programs.size(), 2u);
    EXPECT_EQ(current->presetIndex, 2);
    EXPECT_EQ(current->programIndex, 199);
}

TEST_F(PresetWindowTest, LibraryNodesMarkEachLibraryOnceUntilTheTreeIsRebuilt)
{
    manager().showWindow();
    auto& selected = x52718_file::PresetFileManager::getInstance()->selectedPresets;

    // Selecting 3, deselecting it, selecting it again and then selecting 1 leaves {3, 1}:
    // libraries are kept in selection order with no duplicates, and deselection removes the entry.
    node(3).setSelected(true, false);
    node(3).setSelected(false, false);
    node(3).setSelected(true, false);
    node(1).setSelected(true, false);
    EXPECT_EQ(selected, (std::vector<int> { 3, 1 }));
    node(3).setSelected(false, false);
    EXPECT_EQ(selected, (std::vector<int> { 1 }));

    node(1).setOpen(true);
    // A changed row height, once broadcast, rebuilds the tree: marks are cleared, nodes are closed
    // and every row takes the new height.
    preferences().setInt(ProgramListHeightKey, 40);
    application::PreferencesDataChangeBroadcaster::getInstance()->triggerAsyncUpdate();
    application::PreferencesDataChangeBroadcaster::getInstance()->handleUpdateNowIfNeeded();

    EXPECT_TRUE(selected.empty()) << "a rebuilt tree marks nothing";
    EXPECT_FALSE(node(1).isOpen());
    EXPECT_FALSE(node(1).isSelected());
    EXPECT_EQ(leaf(1, 0).getItemHeight(), 40);
    EXPECT_EQ(node(0).getItemHeight(), 40);

    // A new set of libraries rebuilds the tree as well.
    loadPresetLibraries({ 10, 20 });
    EXPECT_EQ(tree().getRootItem()->getNumSubItems(), 2);
    EXPECT_EQ(node(1).getNumSubItems(), 20);
}

TEST_F(PresetWindowTest, ADragCarriesTheSelectedProgramsInTreeOrderWithTheWholeLibraryIndex)
{
    // Seventy libraries let the last index, 69, go above 63.
    std::vector<int> counts(70, 200);
    loadPresetLibraries(counts);
    manager().showWindow();

    leaf(2, 199).setSelected(true, false);
    node(1).setSelected(true, false);
    leaf(0, 3).setSelected(true, false);
    leaf(69, 5).setSelected(true, false);

    // The description is taken from one leaf but carries every selected leaf, in tree order, while
    // the selected library node adds nothing.
    const auto description = leaf(0, 3).getDragSourceDescription();
    const auto list = ui::DragDescription::readList(description);
    ASSERT_TRUE(list.has_value());
    EXPECT_EQ(list->tag, "PresetDataDragItem");
    // Each value packs library << 10 | program: leaf 0/3 gives 3, leaf 2/199 gives 2048 + 199 =
    // 0x08C7, and leaf 69/5 gives 69 << 10 | 5.
    EXPECT_EQ(list->values, (std::vector<int> { 3, 0x08C7, (69 << 10) | 5 }));
    EXPECT_EQ(ui::DragDescription::presetIndexOf(list->values[2]), 69);
}
