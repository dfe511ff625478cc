// The tuning import dialog's content: the keyboard map it shows and clears, its colours, and OK.

#include "files/ScalaDataImporter.h"
#include "midi/MidiDeviceManager.h"
#include "tests/support/TestSupport.h"
#include "tuning/TuningImportComponent.h"

#include <gtest/gtest.h>

using x52718_file::ScalaDataImporter;

namespace
{
// Sets the member code on the shared device manager for one scope and sets it to -1 when
// destroyed, so the colour choice does not carry into later tests.
struct MemberCode
{
    explicit MemberCode(int code) { midi::MidiDeviceManager::getInstance()->setMemberCode(code); }
    ~MemberCode() { midi::MidiDeviceManager::getInstance()->setMemberCode(-1); }
};

juce::Colour backgroundOf(juce::Component& content)
{
    // Takes one pixel at (2, 2), inside the edge, to read the background the content paints.
    return content.createComponentSnapshot({ 2, 2, 1, 1 }).getPixelAt(0, 0);
}
} // namespace

TEST(TuningImportComponent, OpensShowingTheLoadedMapAndClearPutsBackTheDefaults)
{
    // Resets the importer's static state, then sets non-default values, so that Clear's restore
    // can be seen.
    ScalaDataImporter::resetKeyboardMapping();
    ScalaDataImporter::mapSize = 7;
    ScalaDataImporter::middleNote = 48;
    ScalaDataImporter::referenceFrequency = 415.0f;
    ScalaDataImporter::mapping[3] = 9;
    ScalaDataImporter::mapFileName = "whole tone.kbm";

    int scaleImports = 0;
    // The first callback handles the scale import and the second the map import. The map callback
    // renames the file as an importer would.
    TuningImportComponent content([&scaleImports] { ++scaleImports; },
                                  [] { ScalaDataImporter::mapFileName = "seven.kbm"; });
    EXPECT_EQ(content.getWidth(), 470);
    EXPECT_EQ(content.getHeight(), 144);
    EXPECT_TRUE(content.getMapFileName().getText().isEmpty()); // shown once the dialog is up
    // The name label is filled on an asynchronous update, so forcing that update shows the loaded
    // map name.
    content.handleUpdateNowIfNeeded();
    EXPECT_EQ(content.getMapFileName().getText(), juce::String("whole tone.kbm"));

    // The map import shows the importer's name afterwards; the scale import is handed on.
    content.buttonClicked(&content.getMapImportButton());
    EXPECT_EQ(content.getMapFileName().getText(), juce::String("seven.kbm"));
    content.buttonClicked(&content.getScalaImportButton());
    EXPECT_EQ(scaleImports, 1);

    // Clear puts back the defaults: an empty map, middle note 60, a 440 Hz reference, mapping[3] =
    // 3 and no file name.
    content.buttonClicked(&content.getClearButton());
    EXPECT_TRUE(content.getMapFileName().getText().isEmpty());
    EXPECT_EQ(ScalaDataImporter::mapSize, 0);
    EXPECT_EQ(ScalaDataImporter::middleNote, 60);
    EXPECT_EQ(ScalaDataImporter::referenceFrequency, 440.0f);
    EXPECT_EQ(ScalaDataImporter::mapping[3], 3);
    EXPECT_TRUE(ScalaDataImporter::mapFileName.isEmpty());
}

TEST(TuningImportComponent, ColoursFollowTheMemberCode)
{
    {
        // The inner scope destroys this content and its member code before the standard scheme is
        // set.
        MemberCode dark(8);
        TuningImportComponent content({}, {});
        EXPECT_EQ(backgroundOf(content), juce::Colour(0xFF333333));
        EXPECT_EQ(content.getMapFileName().findColour(juce::Label::backgroundColourId), juce::Colour(0x49666666));
        EXPECT_EQ(content.getMapFileName().findColour(juce::Label::textColourId), juce::Colours::white);
    }
    MemberCode standard(2);
    TuningImportComponent content({}, {});
    EXPECT_EQ(backgroundOf(content), juce::Colours::white);
    EXPECT_EQ(content.getMapFileName().findColour(juce::Label::outlineColourId), juce::Colours::black);
}

TEST(TuningImportComponent, OkEndsTheDialogWithOne)
{
    TuningImportComponent content({}, {});
    juce::DialogWindow window("import", juce::Colours::white, true, false);
    // The content is not owned by the window, so the window does not delete this local object. It
    // is detached again before the test ends.
    window.setContentNonOwned(&content, true);
    int result = -1;
    window.enterModalState(false, juce::ModalCallbackFunction::create([&result](int r) { result = r; }));
    content.buttonClicked(&content.getOkButton());
    // The modal result arrives through the message loop, so the loop runs until the callback
    // stores it.
    ASSERT_TRUE(svtn_test::runMessageLoopUntil([&] { return result >= 0; }));
    EXPECT_EQ(result, 1);
    window.clearContentComponent();
}
