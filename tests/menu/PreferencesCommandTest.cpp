/*
 * Opens the Preferences dialog through the Options menu with a simulated instrument attached, and
 * acts on its controls from inside the real modal loop through RealDialogSeam. Afterwards it
 * checks both the in-memory preferences and the file on disk. SetUp sets every preference the
 * dialog edits to a known value and saves, so comparing the file after Cancel or Escape reveals
 * any write. OK must store, save and apply each choice. Cancel and Escape must keep everything,
 * Cancel with one change broadcast. TearDown waits for any device search a test started.
 */
#include "tests/menu/OptionsTestSupport.h"

#include "data/CQVWResource.h"
#include "app/DataEditStatus.h"
#include "app/PreferenceKeys.h"
#include "app/PreferencesData.h"
#include "app/PreferencesDataChangeBroadcaster.h"
#include "startup/sorvatoneLibrarianApplication.h"
#include "midi/CQVWMidi.h"
#include "midi/MidiDeviceManager.h"
#include "tests/support/InstrumentRig.h"
#include "tests/support/TestSupport.h"
#include "ui/window/FontLibrary.h"
#include "ui/dialogs/PreferencesEditComponent.h"

#include <stdexcept>

using namespace options_test;
using namespace x52718_preferences;

namespace
{
PreferencesData& preferences()
{
    return *PreferencesData::getInstance();
}

// The value the preferences file on disk holds for a key; "<missing>" when it holds none.
juce::String storedInFile(const juce::String& key)
{
    // Compares tag names ignoring case and returns the Value attribute of the first match. A file
    // that cannot be read or parsed also gives "<missing>".
    const auto document = juce::parseXML(PreferencesData::getPreferencesFile());
    if (document == nullptr)
        return "<missing>";
    for (const auto* element : document->getChildIterator())
        if (element->getTagName().equalsIgnoreCase(key))
            return element->getStringAttribute("Value");
    return "<missing>";
}

// Counts the preference-change notifications delivered while it exists. It registers in its
// constructor and removes itself in its destructor, so it is not left registered once it goes
// away.
struct BroadcastCounter : application::PreferencesDataChangeBroadcasterObserver
{
    BroadcastCounter() { application::PreferencesDataChangeBroadcaster::getInstance()->addListener(this); }
    ~BroadcastCounter() override { application::PreferencesDataChangeBroadcaster::getInstance()->removeListener(this); }
    void preferencesDataChanged() override { ++count; }
    int count = 0;
};

// The simulated instrument's two ports are listed by the backend in use.
class PreferencesCommandTest : public proto_test::InstrumentTest
{
protected:
    void SetUp() override
    {
        InstrumentTest::SetUp();
        // Resets the application after the instrument is in place, then fixes the edited
        // preferences: manual ports with none stored, auto receive and write warnings on, row
        // height 25. It saves them so file and memory match.
        resetApplicationState();
        // Registers the named fonts so the OK test can look up the program list font.
        ui::FontLibrary::getInstance()->registerNamedFonts();
        preferences().setBool(MidiPortAutoScanKey, false);
        preferences().setString(MidiInPortKey, {});
        preferences().setString(MidiOutPortKey, {});
        preferences().setBool(AutoReceiveKey, true);
        preferences().setBool(WarnBeforeWritingKey, true);
        preferences().setInt(ProgramListHeightKey, 25);
        preferences().save();
        // Captures the device manager's preferred port names for the simulated instrument after
        // the reset, for use as expected values.
        inputName = midi::MidiDeviceManager::getInstance()->getPreferredInputName();
        outputName = midi::MidiDeviceManager::getInstance()->getPreferredOutputName();
    }

    void TearDown() override
    {
        // Waits up to ten seconds for a search started by a test, such as choosing automatic
        // ports, to end before resetting.
        svtn_test::runMessageLoopUntil([] { return ! midi::deviceSearchRunning; }, 10000);
        resetApplicationState();
        InstrumentTest::TearDown();
    }

    // Throws, naming every dialog title shown so far, when the content is not the preferences
    // dialog. The throw happens inside the step, within the modal loop.
    PreferencesEditComponent& editor(juce::Component& content)
    {
        auto* dialog = dynamic_cast<PreferencesEditComponent*>(&content);
        if (dialog == nullptr)
            throw std::runtime_error(("not the preferences dialog: " + seam.titles.joinIntoString("|")).toStdString());
        return *dialog;
    }

    juce::String inputName;
    juce::String outputName;
    RealDialogSeam seam;
    // Built after the seam and destroyed before it, by declaration order.
    ui::DialogSeam::ScopedReplacement replacement { seam };
};
} // namespace

TEST_F(PreferencesCommandTest, TheRowHeightOpensAtItsStep)
{
    // The cases fit step = ceil((height - 20) / 5) kept within 0 to 4. For example, 21 and 25 give
    // 1, 36 gives 4, 100 is held at 4, and 10 and -5 are held at 0. The label shows the step plus
    // one.
    const std::pair<int, int> cases[] = { { 25, 1 }, { 23, 1 }, { 100, 4 }, { 10, 0 }, { 20, 0 },
                                          { 21, 1 }, { 35, 3 }, { 36, 4 }, { -5, 0 } };
    for (const auto& [stored, step] : cases)
    {
        SCOPED_TRACE(stored);
        preferences().setInt(ProgramListHeightKey, stored);
        // Each pass builds a fresh component, which must read the stored height as it is
        // constructed.
        PreferencesEditComponent content;
        EXPECT_EQ((int) content.getFontSizeSlider().getValue(), step);
        EXPECT_EQ(content.getFontSizeValueLabel().getText(), juce::String(step + 1));
    }
}

TEST_F(PreferencesCommandTest, OkStoresEveryChoiceWritesTheFileAndAppliesItAtOnce)
{
    // An input port the backend does not list, with automatic scanning on, is stored before the
    // dialog opens.
    preferences().setString(MidiInPortKey, "Unplugged - Port");
    preferences().setBool(MidiPortAutoScanKey, true);
    preferences().save();
    seam.step = [&](juce::Component& content, juce::DialogWindow&) {
        auto& dialog = editor(content);
        EXPECT_FALSE(dialog.getOutputPortComboBox().isEnabled()) << "automatic ports disable the lists";
        // A ComboBox returns ID 0 when no item is selected.
        EXPECT_EQ(dialog.getInputPortComboBox().getSelectedId(), 0) << "an unlisted port shows no choice";
        // Synchronous notification lets the dialog react before the next check enables the lists.
        dialog.getManualPortsToggle().setToggleState(true, juce::sendNotificationSync);
        EXPECT_TRUE(dialog.getOutputPortComboBox().isEnabled());
        auto& outputs = dialog.getOutputPortComboBox();
        // Picks the output whose text matches the preferred output name. The input is left alone,
        // so its unlisted name must survive OK.
        for (int i = 0; i < outputs.getNumItems(); ++i)
            if (outputs.getItemText(i) == outputName)
                outputs.setSelectedItemIndex(i, juce::sendNotificationSync);
        dialog.getAutoReceiveToggle().setToggleState(false, juce::sendNotificationSync);
        dialog.getWarnBeforeWritingToggle().setToggleState(false, juce::sendNotificationSync);
        // Step 3 shows "4" and must store 20 + 5 * 3 = 35 on OK.
        dialog.getFontSizeSlider().setValue(3, juce::sendNotificationSync);
        EXPECT_EQ(dialog.getFontSizeValueLabel().getText(), "4");
        EXPECT_EQ(preferences().getInt(ProgramListHeightKey, 0), 25) << "nothing is stored before OK";
        dialog.getOkButton().triggerClick();
        return true;
    };

    EXPECT_TRUE(invoke(CommandIds::optionPreferences));

    // OK ends the dialog with 1, where Cancel and Escape give 0.
    ASSERT_EQ(seam.results, std::vector<int> { 1 });
    EXPECT_EQ(seam.titles[0], CQVWResource::getString("PreferencesDialogTitle"));
    EXPECT_FALSE(ui::ModalDialogState::getInstance()->isModalDialogOpen());
    // Booleans are stored as "0", the untouched input keeps its unlisted name, and the height is
    // 35 from step 3.
    const std::pair<const char*, juce::String> expected[] = {
        { MidiPortAutoScanKey, "0" },   { AutoReceiveKey, "0" },      { WarnBeforeWritingKey, "0" },
        { MidiInPortKey, "Unplugged - Port" }, { MidiOutPortKey, outputName }, { ProgramListHeightKey, "35" },
    };
    // Each value must match both in memory and in the file, which proves OK saved as well as
    // stored.
    for (const auto& [key, value] : expected)
    {
        EXPECT_EQ(preferences().getString(key), value) << key;
        EXPECT_EQ(storedInFile(key), value) << key << " in the file";
    }
    // The device manager must prefer the new ports at once, without a restart.
    auto* devices = midi::MidiDeviceManager::getInstance();
    EXPECT_EQ(devices->getPreferredOutputName(), outputName);
    EXPECT_EQ(devices->getPreferredInputName(), "Unplugged - Port");
    EXPECT_FALSE(midi::deviceSearchRunning) << "manual ports start no search";
    EXPECT_EQ(ui::FontLibrary::getInstance()->getFont("ProgramListName").getHeight(), 21.0f);
}

TEST_F(PreferencesCommandTest, CancelAndEscapeKeepEverythingAndCancelRebroadcastsTheHeight)
{
    struct Case
    {
        const char* name;
        bool escape;
        int broadcasts;
    };
    // Cancel is expected to broadcast once, and Escape not at all.
    for (const auto& c : { Case { "cancel", false, 1 }, Case { "escape", true, 0 } })
    {
        SCOPED_TRACE(c.name);
        seam.results.clear();
        const auto fileBefore = PreferencesData::getPreferencesFile().loadFileAsString();
        // Delivers any broadcast still pending from earlier, so the counter made next sees only
        // this pass's.
        application::PreferencesDataChangeBroadcaster::getInstance()->handleUpdateNowIfNeeded();
        BroadcastCounter broadcasts;
        seam.step = [&](juce::Component& content, juce::DialogWindow& window) {
            auto& dialog = editor(content);
            dialog.getFontSizeSlider().setValue(4, juce::sendNotificationSync);
            dialog.getWarnBeforeWritingToggle().setToggleState(false, juce::sendNotificationSync);
            dialog.getManualPortsToggle().setToggleState(true, juce::sendNotificationSync);
            if (c.escape)
                pressEscape(window);
            else
                dialog.getCancelButton().triggerClick();
            return true;
        };

        EXPECT_TRUE(invoke(CommandIds::optionPreferences));
        // Gives Cancel's broadcast time to arrive. For Escape, the target 0 is already met.
        svtn_test::runMessageLoopUntil([&] { return broadcasts.count >= c.broadcasts; });

        EXPECT_EQ(seam.results, std::vector<int> { 0 });
        EXPECT_EQ(preferences().getInt(ProgramListHeightKey, 0), 25);
        EXPECT_TRUE(preferences().getBool(WarnBeforeWritingKey, false));
        EXPECT_FALSE(preferences().getBool(MidiPortAutoScanKey, true));
        // The file text must be identical to its text before the dialog, so nothing was written.
        EXPECT_EQ(PreferencesData::getPreferencesFile().loadFileAsString(), fileBefore);
        EXPECT_EQ(broadcasts.count, c.broadcasts);
        EXPECT_FALSE(midi::deviceSearchRunning);
    }
}

TEST_F(PreferencesCommandTest, AutomaticPortsStartASearchDuringWhichQuitIsRefused)
{
    seam.step = [&](juce::Component& content, juce::DialogWindow&) {
        auto& dialog = editor(content);
        // The manual toggle starts on, because SetUp turned automatic scanning off.
        EXPECT_TRUE(dialog.getManualPortsToggle().getToggleState());
        dialog.getManualPortsToggle().setToggleState(false, juce::sendNotificationSync);
        dialog.getOkButton().triggerClick();
        return true;
    };

    EXPECT_TRUE(invoke(CommandIds::optionPreferences));

    EXPECT_TRUE(preferences().getBool(MidiPortAutoScanKey, false));
    // Choosing automatic ports and pressing OK starts a device search that is still running when
    // invoke returns.
    EXPECT_TRUE(midi::deviceSearchRunning);
    application::DataEditStatus::getInstance()->setEdited(false); // no question before the refusal
    // Quitting must be refused while the search runs.
    EXPECT_FALSE(sorvatoneLibrarianApplication::confirmQuit());
    // Lets the search finish so the test ends with no search running.
    EXPECT_TRUE(svtn_test::runMessageLoopUntil([] { return ! midi::deviceSearchRunning; }, 10000));
}

TEST_F(PreferencesCommandTest, BothPortListsComeFromTheBackendAndAStoredPortIsSelected)
{
    preferences().setString(MidiInPortKey, inputName);
    preferences().setString(MidiOutPortKey, outputName);
    PreferencesEditComponent content;
    auto& inputs = content.getInputPortComboBox();
    auto& outputs = content.getOutputPortComboBox();
    // Both lists must have one item per backend source and destination. Input texts are compared
    // item by item below.
    ASSERT_EQ(inputs.getNumItems(), CQVWMidi::getNumberOfSources());
    ASSERT_EQ(outputs.getNumItems(), CQVWMidi::getNumberOfDestinations());
    for (int i = 0; i < inputs.getNumItems(); ++i)
        EXPECT_EQ(inputs.getItemText(i), CQVWMidi::getSourceName(i));
    // Stored port names must come up selected in both lists.
    EXPECT_EQ(inputs.getText(), inputName);
    EXPECT_EQ(outputs.getText(), outputName);
}
