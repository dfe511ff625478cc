/*
 * Checks CQVWResource's localised texts. Every message key the application uses must have a
 * non-blank English text and, when binary data is embedded, a Japanese text with the same
 * placeholders and edge spaces. Literal lookups found by scanning the source folders must all
 * resolve to an English text. Further tests pin the lookup rules on hand-built resources, the
 * handling of unusable resources, readResourceFile's size and copy behaviour, and the choice of
 * language from LC_ALL. Two regex helpers do the scanning: one pulls lookup keys out of source
 * text, the other pulls placeholders out of a text in a comparable order.
 */
#include "data/CQVWResource.h"
#include "data/XmlSupport.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/ZipTestSupport.h"
#include "ui/window/TypefaceResolvingLookAndFeel.h"

#if SVTN_HAS_BINARY_DATA
#include "SvtnBinaryData.h"
#endif

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace
{
using files_test::bytesOf;
using svtn_test::ScopedEnvironment;

// Every message key the application looks up: menu items and command names, dialog and chooser
// titles, captions, read and write error texts, communication titles, status and result texts.
const char* const messageKeys[] = {
    "AboutDialogTitle", "ChosenFileFolderUnreachable", "ChosenFileNameUnusable", "CommonApplicationName", "CommonCancel", "CommonClear",
    "CommonErrorDialogTitle", "CommonImport", "CommonNo", "CommonOK", "CommonUntitledFileName",
    "CommonWindowTitleModified", "CommonYes", "CommunicationProcessReceiveLibrary",
    "CommunicationProcessReceiveSelectedOctave", "CommunicationProcessReceiveSelectedProgram",
    "CommunicationProcessReceiveSelectedScale", "CommunicationProcessTransmitCurrentProgram",
    "CommunicationProcessTransmitCurrentTuneOct", "CommunicationProcessTransmitCurrentTuneScale",
    "CommunicationProcessWriteLibrary", "CommunicationProcessWriteSelectedOctave",
    "CommunicationProcessWriteSelectedProgram", "CommunicationProcessWriteSelectedScale",
    "ConnectionErrorFailedToOpenPort", "ConnectionErrorNotFoundsorvatone",
    "ConnectionReceiveLibraryTitle", "ConnectionReceiveSelectedProgramTitle",
    "ConnectionReceiveTuneOctTitle", "ConnectionReceiveTuneScaleTitle", "ConnectionSearchingsorvatone",
    "ConnectionTransmitCurrentProgramTitle", "ConnectionTransmitCurrentTuneOctTitle",
    "ConnectionTransmitCurrentTuneScaleTitle", "ConnectionWriteLibraryTitle",
    "ConnectionWriteSelectedProgramTitle", "ConnectionWriteTuneOctTitle",
    "ConnectionWriteTuneScaleTitle", "FileDiscardCheckMessage", "FileDiscardCheckTitle", "FileReplaceCheckMessage",
    "FileExportTuneOctMapTitle", "FileExportTuneOctScalaTitle", "FileExportTuneScaleMapTitle",
    "FileExportTuneScaleScalaTitle", "FileImportPresetTitle", "FileImportTuneMapOctTitle",
    "FileImportTuneMapScaleTitle", "FileImportTuneOctTitle", "FileImportTuneScaleTitle",
    "FileImportTwTitle", "FileLoadProgramTitle", "FileLoadTuneOctTitle", "FileLoadTuneScaleTitle",
    "FileOpenLibraryTitle", "FileSaveLibraryTitle", "FileSavePresetTitle", "FileSaveProgramTitle",
    "FileSaveTuneOctTitle", "FileSaveTuneScaleTitle", "ImportTuningDialogTitle",
    "MenuCategoryEdit", "MenuCategoryFile", "MenuCategoryMidi", "MenuCategoryOption",
    "MenuEditClear", "MenuEditCopy", "MenuEditCut", "MenuEditPaste", "MenuEditProgramTuning",
    "MenuEditRedo", "MenuEditUndo", "MenuFileExit", "MenuFileExportTuning",
    "MenuFileImportPresetFile", "MenuFileImportTonewrightFile", "MenuFileImportTuning",
    "MenuFileImportTuningMap", "MenuFileImportTuningWindow", "MenuFileLoadProgram",
    "MenuFileLoadTuning", "MenuFileNew", "MenuFileOpen", "MenuFileSave", "MenuFileSaveAs",
    "MenuFileSavePreset", "MenuFileSaveProgram", "MenuFileSaveTuning", "MenuFileTuningTemplate",
    "MenuMidiReceiveLibrary", "MenuMidiReceiveProgram", "MenuMidiReceiveTuning",
    "MenuMidiTransCurrentTuning", "MenuMidiWriteLibrary", "MenuMidiWriteProgram",
    "MenuMidiWriteTuning", "MenuOptionAbout", "MenuOptionDeletePresetFile",
    "MenuOptionOpenPresetWindow", "MenuOptionPreferences", "MidiCommunicationCanceled",
    "MidiCommunicationErrorFailedToOpenDialog", "MidiCommunicationErrorFailedToOpenDialogDetail",
    "MidiCommunicationErrorMessageBroken", "MidiCommunicationErrorMessageBrokenDetail",
    "MidiCommunicationErrorReceiveNakOnReceive", "MidiCommunicationErrorReceiveNakOnReceiveDetail",
    "MidiCommunicationErrorReceiveNakOnWrite", "MidiCommunicationErrorReceiveNakOnWriteDetail",
    "MidiCommunicationErrorReceiveWriteError", "MidiCommunicationErrorReceiveWriteErrorDetail",
    "MidiCommunicationErrorTargetDevice", "MidiCommunicationErrorTargetDeviceDetail",
    "MidiCommunicationErrorTimeout", "MidiCommunicationErrorTimeoutDetail",
    "MidiCommunicationErrorTwoInstruments", "MidiCommunicationErrorTwoInstrumentsDetail",
    "MidiCommunicationNoError", "MidiCommunicationNoErrorDetail", "PreferencesDialogAutoReceive",
    "PreferencesDialogFontSize", "PreferencesDialogGroupMidiPort", "PreferencesDialogGroupOther",
    "PreferencesDialogMidiInPort", "PreferencesDialogMidiOutPort",
    "PreferencesDialogMidiPortManualSetting", "PreferencesDialogTitle",
    "PreferencesDialogWarningBeforeWriting", "PresetInformationEditTitle", "PresetUnreadableMark", "PresetWindowTitle",
    "ProgramListColumnProgramName", "ProgramListColumnScaleSet", "ProgramListColumnSliderAssign",
    "ProgramListColumnVco1Wave", "ProgramListColumnVco2Wave", "ProgramListColumnVoiceMode",
    "ProgramTuningDialogTitle", "ReadErrorDifferentTargetDevice", "ReadErrorFailedToImportMapData",
    "ReadErrorFailedToImportPresetData", "ReadErrorFailedToImportScalaData",
    "ReadErrorFailedToParseXmlDocument", "ReadErrorFailedToReadFavoriteData",
    "ReadErrorFailedToReadPresetInformation", "ReadErrorFailedToReadProgramBinary",
    "ReadErrorFailedToReadProgramInformation", "ReadErrorFailedToReadTuneOctBinary",
    "ReadErrorFailedToReadTuneOctInformation", "ReadErrorFailedToReadTuneScaleBinary",
    "ReadErrorFailedToReadTuneScaleInformation", "ReadErrorFailedToUncompressZipFile",
    "ReadErrorFavoriteDataMissing", "ReadErrorInvalidProgramNumber", "ReadErrorInvalidType",
    "ReadErrorInvalidType1", "ReadErrorInvalidType2", "ReadErrorInvalidType3",
    "ReadErrorInvalidType4", "ReadErrorInvalidType5", "ReadErrorInvalidType6",
    "ReadErrorInvalidType7", "ReadErrorInvalidType8", "ReadErrorInvalidXmlDocument",
    "ReadErrorNoError", "ReadErrorOpenFile", "ReadErrorPresetInformationMissing",
    "ReadErrorProgramDataMissing", "ReadErrorReadData", "ReadErrorScalaDataMissing",
    "ReadErrorTuneOctDataMissing", "ReadErrorTuneScaleDataMissing", "TuningTemplateDialogTitle",
    "WriteErrorDeleteFile", "WriteErrorNoError", "WriteErrorOpenFile", "WriteErrorWriteData",
    "WriteWarningDialogDontConfirmNext", "WriteWarningDialogLine1", "WriteWarningDialogLine2",
    "WriteWarningDialogTitle",
};

// The keys of the literal lookups in a source text.
std::vector<std::string> literalKeysIn(const std::string& source)
{
    // Matches CQVWResource::getString followed by a quoted literal, allowing whitespace around
    // "::" and "(", and captures the key. Lookups through a variable key or through another
    // class's getString are not matched, as the sample checked below shows.
    static const std::regex lookup(R"re(CQVWResource\s*::\s*getString\s*\(\s*"([^"]*)")re");
    std::vector<std::string> keys;
    // Group 1 of each match is the key, collected in source order, duplicates included.
    for (std::sregex_iterator it(source.begin(), source.end(), lookup), end; it != end; ++it)
        keys.push_back((*it)[1].str());
    return keys;
}

juce::File repositoryRoot()
{
    // SVTN_TEST_SOURCE_DIR is the tests folder, so its parent is the root holding the scanned
    // source folders.
    return juce::File(SVTN_TEST_SOURCE_DIR).getParentDirectory();
}

// The places where the code puts something into a text: printf-style conversions ("%s", "%d",
// "%1$s"), numbered arguments ("%1") and named or numbered fields ("{0}", "{name}"). Unnumbered
// ones are filled in their order, so they keep it; the others may move in a translation and
// come sorted after them.
std::vector<std::string> placeholdersIn(const juce::String& text)
{
    // Three alternatives: a printf conversion with an optional "n$" position, flags, width and
    // precision; "%" followed by digits; and braces around zero or more word characters. "100%
    // sure" does not match, because a space is neither a flag nor a conversion letter.
    static const std::regex placeholder(R"re(%(\d+\$)?[-+#0]*\d*(\.\d+)?[sdiufxXc@]|%\d+|\{\w*\})re");
    const auto utf8 = text.toStdString();
    std::vector<std::string> inOrder, anyOrder;
    for (std::sregex_iterator it(utf8.begin(), utf8.end(), placeholder), end; it != end; ++it)
    {
        const auto token = it->str();
        // "%1$s" and "%3" count as numbered because their second character is a digit. Every brace
        // field counts too, so "{name}" is free to move. "%d" and "%s" keep their place.
        const bool numbered = token[0] == '{' || std::isdigit((unsigned char) token[1]);
        (numbered ? anyOrder : inOrder).push_back(token);
    }
    // Sorting makes the order of the movable ones irrelevant. For example, "%2$s then %1$s, {1}
    // and {name} after %3" yields "%1$s", "%2$s", "%3", "{1}", "{name}", since '%' sorts before
    // '{'.
    std::sort(anyOrder.begin(), anyOrder.end());
    inOrder.insert(inOrder.end(), anyOrder.begin(), anyOrder.end());
    return inOrder;
}

#if SVTN_HAS_BINARY_DATA
// The embedded copy of the texts for a language, e.g. "ja".
std::unique_ptr<juce::XmlElement> embeddedTexts(const char* language)
{
    int size = 0;
    const auto name = juce::String("LocalizableStrings_") + language + "_xml";
    // The resource name is built as "LocalizableStrings_" + language + "_xml". A null result means
    // no such embedded copy, and the caller then gets nullptr.
    const char* data = SvtnBinaryData::getNamedResource(name.toRawUTF8(), size);
    return data != nullptr ? data::xml::parseDocument(data, (size_t) size) : nullptr;
}
#endif
} // namespace

// Uses the default CQVWResource, whose texts are English unless the locale picks another language.
// The static getString must agree with the instance's getText.
TEST(LocalisedTexts, EnglishResourceHasATextForEveryMessageKey)
{
    CQVWResource english;
    for (const char* key : messageKeys)
        EXPECT_TRUE(english.getText(key).trim().isNotEmpty()) << key;

    EXPECT_EQ(CQVWResource::getString("CommonApplicationName"), "sorvatone Patch Archive");
    EXPECT_EQ(CQVWResource::getString("CommonUntitledFileName"), "Untitled");
    EXPECT_EQ(CQVWResource::getString("MenuFileNew"), english.getText("MenuFileNew"));
}

#if SVTN_HAS_BINARY_DATA
TEST(LocalisedTexts, JapaneseResourceHasATextForEveryEnglishOneWithItsPlaceholdersAndEdgeSpaces)
{
    // Pins placeholdersIn itself first, so a broken scanner cannot make the comparisons below pass
    // vacuously.
    const struct { const char* text; std::vector<std::string> placeholders; } cases[] = {
        { "Plain text, 100% sure.", {} },
        { "Program %d of %s", { "%d", "%s" } },
        { "%2$s then %1$s, {1} and {name} after %3", { "%1$s", "%2$s", "%3", "{1}", "{name}" } },
    };
    for (const auto& c : cases)
        EXPECT_EQ(placeholdersIn(c.text), c.placeholders) << c.text;

    const auto english = embeddedTexts("en");
    const auto japanese = embeddedTexts("ja");
    ASSERT_NE(english, nullptr);
    ASSERT_NE(japanese, nullptr);

    // Finds the child by key ignoring case, matching CQVWResource's lookup. A missing element or
    // attribute gives an empty string, which the blank checks catch.
    auto textOf = [](const juce::XmlElement& texts, const juce::String& key) {
        const auto* element = data::xml::getChildIgnoreCase(texts, key);
        return element != nullptr ? element->getStringAttribute("Text") : juce::String();
    };
    for (const char* key : messageKeys)
        EXPECT_TRUE(textOf(*japanese, key).trim().isNotEmpty()) << key;

    // Walks every English text, not only messageKeys, so texts the list omits are compared too.
    for (const auto* element : english->getChildIterator())
    {
        const auto key = element->getTagName();
        const auto source = element->getStringAttribute("Text");
        const auto text = textOf(*japanese, key);
        EXPECT_TRUE(text.trim().isNotEmpty()) << "no Japanese text for " << key;
        EXPECT_EQ(placeholdersIn(text), placeholdersIn(source)) << key << ": " << text;
        // Texts that are joined to others keep the spaces at their ends.
        EXPECT_EQ(text.startsWithChar(' '), source.startsWithChar(' ')) << key;
        EXPECT_EQ(text.endsWithChar(' '), source.endsWithChar(' ')) << key;
    }
    // The reverse direction: a Japanese key with no English counterpart fails.
    for (const auto* element : japanese->getChildIterator())
        EXPECT_NE(data::xml::getChildIgnoreCase(*english, element->getTagName()), nullptr)
            << "the Japanese key " << element->getTagName() << " has no English text";
}
#endif

TEST(LocalisedTexts, AJapaneseLocaleGetsTheJapaneseTextsWhereAFontCanDrawThemAndEnglishElsewhere)
{
    // The expected text is Japanese only where a CJK font can draw it; otherwise the English text
    // is served.
    ScopedEnvironment all("LC_ALL", "ja_JP.UTF-8");
    CQVWResource texts;
    const auto cancel = juce::String(juce::CharPointer_UTF8("\xe3\x82\xad\xe3\x83\xa3\xe3\x83\xb3\xe3\x82\xbb\xe3\x83\xab"));
    EXPECT_EQ(texts.getText("CommonCancel"), ui::TypefaceResolvingLookAndFeel::isCjkFontInstalled() ? cancel : "Cancel");
}

TEST(LocalisedTexts, EveryKeyTheSourcesLookUpHasAnEnglishText)
{
    // Catches keys added to the code later without a text: a missing text would show as an
    // empty caption.
    const auto sample = std::string("x = CQVWResource::getString (\"MenuFileNew\");\n"
                                    "y = CQVWResource::getString(\"NoSuchKeyAnywhere\");\n"
                                    "z = preferences->getString(\"ProgramListHeight\");\n");
    // The third sample line calls getString on another object, so only the first two keys are
    // found, the unknown one included.
    EXPECT_EQ(literalKeysIn(sample), (std::vector<std::string> { "MenuFileNew", "NoSuchKeyAnywhere" }));

    // Folders that do not exist are skipped rather than failing.
    const juce::StringArray folders { "app", "data", "files", "midi", "ui", "tuning", "menu", "platform", "startup" };
    CQVWResource english;
    for (const auto& folder : folders)
    {
        const auto dir = repositoryRoot().getChildFile(folder);
        if (! dir.isDirectory())
            continue;
        // Recursive over .cpp and .h files. Each literal key found must have a non-blank English
        // text.
        for (const auto& entry : juce::RangedDirectoryIterator(dir, true, "*.cpp;*.h", juce::File::findFiles))
            for (const auto& key : literalKeysIn(entry.getFile().loadFileAsString().toStdString()))
                EXPECT_TRUE(english.getText(key).trim().isNotEmpty())
                    << "no English text for \"" << key << "\" used in " << entry.getFile().getFullPathName();
    }
}

// The root's name is ignored. Only the root's direct children with a "Text" attribute are texts.
TEST(LocalisedTexts, LookupRules)
{
    CQVWResource texts(bytesOf(juce::String::fromUTF8("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                               "<AnyRootName>\n"
                               "  <MenuFileNew Text=\"First\"/>\n"
                               "  <MENUFILENEW Text=\"Second\"/>\n"
                               "  <NoText text=\"lower-case attribute\"/>\n"
                               "  <Nested Text=\"outer\"><Inner Text=\"deep\"/></Nested>\n"
                               "  <Unicode Text=\"\xe3\x82\xad\xe3\x83\xa3\xe3\x83\xb3\xe3\x82\xbb\xe3\x83\xab\"/>\n"
                               "</AnyRootName>\n")));
    // Of the two tags differing only in case, the first one wins, and lookup ignores case.
    EXPECT_EQ(texts.getText("MenuFileNew"), "First");
    EXPECT_EQ(texts.getText("menufilenew"), "First");
    // The attribute name is case-sensitive: "text" is not read.
    EXPECT_EQ(texts.getText("NoText"), "");
    EXPECT_EQ(texts.getText("Missing"), "") << "a missing text is empty, never the key";
    // Nested elements are not searched, but an element that has children still gives its own Text.
    EXPECT_EQ(texts.getText("Inner"), "") << "only children of the root are texts";
    EXPECT_EQ(texts.getText("Nested"), "outer");
    EXPECT_EQ(texts.getText("Unicode"), juce::String::fromUTF8("\xe3\x82\xad\xe3\x83\xa3\xe3\x83\xb3\xe3\x82\xbb\xe3\x83\xab"));
}

// Empty input, zero bytes, an unclosed document, a DTD with an entity, and 100000 unclosed nested
// elements. Each must construct and give empty texts.
TEST(LocalisedTexts, UnusableResourcesGiveNoTextsAndNoError)
{
    // The true argument zero-fills the 16 bytes.
    juce::MemoryBlock startsWithZero(16, true);
    const auto deep = juce::String::repeatedString("<a>", 100000);
    const juce::MemoryBlock resources[] = {
        juce::MemoryBlock(),
        startsWithZero,
        bytesOf("<Strings><MenuFileNew Text=\"New\">"),
        bytesOf("<!DOCTYPE s [<!ENTITY e \"x\">]><Strings><MenuFileNew Text=\"&e;\"/></Strings>"),
        bytesOf("<Strings>" + deep),
    };
    for (const auto& bytes : resources)
    {
        CQVWResource texts(bytes);
        EXPECT_EQ(texts.getText("MenuFileNew"), "");
    }
}

// readResourceFile returns the number of bytes copied. Given a null buffer, it copies nothing and
// reports the full size through the last argument.
TEST(LocalisedTexts, ReadResourceFileReportsSizeAndCopiesAtMostTheBuffer)
{
    int size = 0;
    EXPECT_EQ(CQVWResource::readResourceFile("LocalizableStrings", "xml", nullptr, 0, &size), 0);
    ASSERT_GT(size, 100);

    // Five zeroed bytes, so after four are copied the fifth still terminates the string for
    // EXPECT_STREQ.
    char start[5] = {};
    EXPECT_EQ(CQVWResource::readResourceFile("LocalizableStrings", "xml", start, 4), 4);
    EXPECT_STREQ(start, "<?xm");

    size = 0;
    char untouched[4] = { 'k', 'e', 'e', 'p' };
    // An unknown resource copies nothing, reports size -1 and leaves the buffer as it was.
    EXPECT_EQ(CQVWResource::readResourceFile("NoSuchResource", "xml", untouched, 4, &size), 0);
    EXPECT_EQ(size, -1);
    EXPECT_EQ(std::string(untouched, 4), "keep");
}

TEST(LocalisedTexts, LanguageWithoutItsOwnCopyFallsBackToEnglish)
{
    // A locale whose language has no embedded copy gets the English texts.
    ScopedEnvironment all("LC_ALL", "xx_YY.UTF-8");
    CQVWResource texts;
    EXPECT_EQ(texts.getText("CommonCancel"), "Cancel");
}
