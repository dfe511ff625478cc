/*
 * Tests the preferences store, a single shared instance, against its XML file on disk: where the
 * file lives, the exact text a save writes, how stored text is read back as ints, bools and
 * strings, and what happens with damaged, special or unwritable files. Every test goes through the
 * fixture, which deletes any live store and then its file before and after the test, so each test
 * starts with neither. Deleting the instance is how a test ends a run, since the store's end
 * writes the file and the next getInstance reads it again. Cases that set a file size limit or may
 * block run in a child process through runIsolated.
 */
#include "app/PreferencesData.h"
#include "tests/support/IsolatedRun.h"
#include "tests/support/ScopedFileSizeLimit.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <functional>
#include <memory>

#include <sys/stat.h>
#include <unistd.h>

using x52718_preferences::PreferencesData;

namespace
{
class Preferences : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The store goes first and the file second: the store's end writes the file, so the other
        // order would leave a file behind for the test.
        delete PreferencesData::getInstanceWithoutCreating();
        PreferencesData::getPreferencesFile().deleteFile();
    }

    void TearDown() override
    {
        delete PreferencesData::getInstanceWithoutCreating();
        // Tests may leave a store open; without this its end would write a file that the next test
        // finds.
        PreferencesData::getPreferencesFile().deleteFile();
    }

    // Ends the current store (which writes its file) and starts a new one from the file.
    static PreferencesData& reopen()
    {
        delete PreferencesData::getInstanceWithoutCreating();
        // The new store reads whatever file the deleted one wrote just before.
        return *PreferencesData::getInstance();
    }

    // Starts a store from a hand-written file.
    static PreferencesData& openWith(const juce::String& text)
    {
        // The old store must end before the text is written, or its end would overwrite the
        // hand-written file.
        delete PreferencesData::getInstanceWithoutCreating();
        PreferencesData::getPreferencesFile().replaceWithText(text);
        return *PreferencesData::getInstance();
    }

    // Tests compare this whole text exactly, CRLF line ends included.
    static juce::String fileText() { return PreferencesData::getPreferencesFile().loadFileAsString(); }
};

// Returns -1 if xmllint cannot be started, otherwise its exit code, where 0 means the file is
// well-formed. Stdout and stderr both go into output for the failure message, and the wait is
// bounded at ten seconds.
int runXmllint(const juce::File& file, juce::String& output)
{
    juce::ChildProcess xmllint;
    if (! xmllint.start(juce::StringArray { "xmllint", "--noout", file.getFullPathName() },
                        juce::ChildProcess::wantStdOut | juce::ChildProcess::wantStdErr))
        return -1;
    output = xmllint.readAllProcessOutput();
    xmllint.waitForProcessToFinish(10000);
    return (int) xmllint.getExitCode();
}
} // namespace

TEST_F(Preferences, FileLiesInTheApplicationDataFolderWhichIsCreated)
{
    const auto appData = juce::File::getSpecialLocation(juce::File::userApplicationDataDirectory);
    const auto folder = appData.getChildFile("Preferences").getChildFile("VELK sorvatone Patch Archive");
    // The folder is removed first so the test shows that getPreferencesFile creates it.
    folder.deleteRecursively();

    const auto file = PreferencesData::getPreferencesFile();
    EXPECT_EQ(file, folder.getChildFile("PreferencesData.xml"));
    EXPECT_TRUE(folder.isDirectory());
    EXPECT_TRUE(file.getFullPathName().startsWith(juce::File::getSpecialLocation(juce::File::userHomeDirectory).getFullPathName()))
        << "tests must not touch the real user's files";
}

TEST_F(Preferences, FileFollowsXdgConfigHomeWhenItIsAnAbsolutePath)
{
    const auto home = juce::File::getSpecialLocation(juce::File::userHomeDirectory);
    const auto configHome = home.getChildFile("elsewhere/config");
    const auto configPath = configHome.getFullPathName();
    const juce::String tail = "Preferences/VELK sorvatone Patch Archive/PreferencesData.xml";
    struct Case
    {
        const char* value; // nullptr: unset
        juce::File expectedFolder;
    };
    // The pointer from toRawUTF8 stays valid because configPath outlives the table.
    const Case cases[] = {
        { configPath.toRawUTF8(), configHome },
        { "relative/config", home.getChildFile(".config") },
        { "", home.getChildFile(".config") },
        { nullptr, home.getChildFile(".config") },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.value != nullptr ? c.value : "(unset)");
        if (c.value != nullptr)
            setenv("XDG_CONFIG_HOME", c.value, 1);
        else
            unsetenv("XDG_CONFIG_HOME");
        const auto file = PreferencesData::getPreferencesFile();
        EXPECT_EQ(file, c.expectedFolder.getChildFile(tail));
        // Each call creates its own folder, whichever base was chosen.
        EXPECT_TRUE(file.getParentDirectory().isDirectory());
    }
    // Leaves the variable unset so later tests get the default location.
    unsetenv("XDG_CONFIG_HOME");
}

TEST_F(Preferences, FirstStartWritesTheDocumentInTheOneTextFormAtTheEnd)
{
    auto& store = reopen();
    // A new store with no file writes nothing until it ends.
    EXPECT_FALSE(PreferencesData::getPreferencesFile().exists()) << "nothing is written before the end";

    store.setBool("MidiPortAutoScan", true);
    store.setBool("ShowPresetWindow", false);
    store.setInt("ProgramListHeight", 25);
    // The ampersand and quotes check that the value is escaped as &amp; and &quot; in the
    // attribute.
    store.setString("MidiInPort", "Socket Bridge - MIDI & \"more\"");
    delete PreferencesData::getInstanceWithoutCreating();

    const auto text = fileText();
    // Expected form: declaration, blank line, CRLF line ends, two-space indent, one self-closing
    // element per key in the order set, bools as 1 and 0.
    EXPECT_EQ(text,
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
              "\r\n"
              "<PreferencesData>\r\n"
              "  <MidiPortAutoScan Value=\"1\"/>\r\n"
              "  <ShowPresetWindow Value=\"0\"/>\r\n"
              "  <ProgramListHeight Value=\"25\"/>\r\n"
              "  <MidiInPort Value=\"Socket Bridge - MIDI &amp; &quot;more&quot;\"/>\r\n"
              "</PreferencesData>\r\n");

    juce::String output;
    EXPECT_EQ(runXmllint(PreferencesData::getPreferencesFile(), output), 0) << output;

    // And it reads back as written.
    auto& again = reopen();
    EXPECT_TRUE(again.getBool("MidiPortAutoScan", false));
    EXPECT_FALSE(again.getBool("ShowPresetWindow", true));
    EXPECT_EQ(again.getInt("ProgramListHeight", 0), 25);
    EXPECT_EQ(again.getString("MidiInPort"), "Socket Bridge - MIDI & \"more\"");
}

TEST_F(Preferences, SaveWritesAtOnceAndAnEmptyStoreIsStillADocument)
{
    auto& store = reopen();
    store.save();
    // An empty store still writes a well-formed document with a self-closing root.
    EXPECT_EQ(fileText(), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<PreferencesData/>\r\n");
    juce::String output;
    EXPECT_EQ(runXmllint(PreferencesData::getPreferencesFile(), output), 0) << output;

    store.setString("LastSavedFolder", "/home/someone/Sounds");
    store.save();
    EXPECT_TRUE(fileText().contains("<LastSavedFolder Value=\"/home/someone/Sounds\"/>"));
}

// A save that cannot be written whole (a full disk; here a limit on the file's size, set in a
// child process) leaves the old file as it was, byte for byte, and leaves nothing beside it; the
// values live on in memory.
TEST_F(Preferences, AFailedSaveLeavesTheOldFileAsItWas)
{
    auto& store = reopen();
    store.setInt("ProgramListHeight", 30);
    store.save();
    juce::MemoryBlock before;
    ASSERT_TRUE(PreferencesData::getPreferencesFile().loadFileAsData(before));
    const auto folderListing = [] {
        juce::StringArray names;
        for (const auto& f : PreferencesData::getPreferencesFile().getParentDirectory().findChildFiles(juce::File::findFilesAndDirectories, false))
            names.add(f.getFileName());
        names.sort(false);
        return names.joinIntoString("\n");
    };
    const auto namesBefore = folderListing();

    // The saved file is under 200 bytes, while fifty copies of "/longer" add 350 characters, so
    // the next save cannot fit under the limit.
    constexpr rlim_t limit = 200;
    ASSERT_LT(before.getSize(), limit);
    store.setString("LastSavedFolder", juce::String::repeatedString("/longer", 50));
    // In the child the limit applies only to that process; returning 2 when the limit cannot be
    // set fails the check below instead of passing silently.
    const auto outcome = svtn_test::runIsolated([&store] {
        svtn_test::ScopedFileSizeLimit sizeLimit(limit);
        if (! sizeLimit.active)
            return 2;
        store.save();
        // And the save at the end of the run.
        delete PreferencesData::getInstanceWithoutCreating();
        return 0;
    });
    ASSERT_TRUE(outcome.finished && outcome.result == 0) << outcome.describe();

    juce::MemoryBlock after;
    ASSERT_TRUE(PreferencesData::getPreferencesFile().loadFileAsData(after));
    // Byte-for-byte equality shows the failed saves did not truncate or partly overwrite the file.
    EXPECT_EQ(after, before);
    // Comparing the full folder listing catches any temporary file left by the failed write.
    EXPECT_EQ(folderListing(), namesBefore) << "no temporary file is left";
    // The parent's store never saw the limit and still holds its values.
    EXPECT_EQ(store.getInt("ProgramListHeight", 25), 30);

    // Without the limit the same save writes.
    store.save();
    EXPECT_TRUE(fileText().contains("/longer/longer"));
}

TEST_F(Preferences, KeysMatchWithoutRegardToCaseAndTheFirstElementWins)
{
    auto& store = openWith("<?xml version=\"1.0\"?>\n"
                           "<Settings>\n"
                           "  <autoreceive Value=\"0\" Note=\"kept\"><Child>text</Child></autoreceive>\n"
                           "  <AutoReceive Value=\"1\"/>\n"
                           "  <ProgramListHeight value=\"40\"/>\n"
                           "</Settings>\n");
    // The first element in document order wins: the lowercase "autoreceive" with 0 answers every
    // letter case of the key, and the later "AutoReceive" with 1 is never read.
    EXPECT_FALSE(store.getBool("AutoReceive", true));
    EXPECT_FALSE(store.getBool("AUTORECEIVE", true));

    // The attribute name is matched exactly: "value" is not "Value".
    EXPECT_EQ(store.getInt("ProgramListHeight", 25), 25);
    EXPECT_TRUE(store.getString("ProgramListHeight").isEmpty());

    store.setBool("AUTOReceive", true);
    // The element exists, so the default is not applied and no Value is added, which the next line
    // shows.
    store.setDefaultInt("programlistheight", 99); // the element exists, without "Value"
    EXPECT_EQ(store.getInt("ProgramListHeight", 25), 25);
    // A set adds "Value" to the existing element rather than adding a second element, so the
    // lowercase "value" stays beside it.
    store.setInt("programListHeight", 30);
    delete PreferencesData::getInstanceWithoutCreating();

    const auto text = fileText();
    EXPECT_TRUE(text.contains("<Settings>")) << "a root of another name is kept";
    // The first element is changed in place, and its other attribute and its child are kept.
    EXPECT_TRUE(text.contains("<autoreceive Value=\"1\" Note=\"kept\">")) << text;
    EXPECT_TRUE(text.contains("<Child>text</Child>"));
    EXPECT_TRUE(text.contains("<AutoReceive Value=\"1\"/>")) << "the second element is untouched";
    EXPECT_TRUE(text.contains("<ProgramListHeight value=\"40\" Value=\"30\"/>")) << text;
    EXPECT_EQ(text.indexOfIgnoreCase("ProgramListHeight"), text.lastIndexOfIgnoreCase("ProgramListHeight"))
        << "no second element was added";
}

TEST_F(Preferences, IntegersReadByTheAtoiRule)
{
    auto& store = openWith("<PreferencesData>"
                           "<Digits Value=\"12abc\"/><Blanks Value=\"  -7 px\"/><Plus Value=\"+5\"/>"
                           "<Letters Value=\"abc\"/><Empty Value=\"\"/><Huge Value=\"99999999999\"/>"
                           "<HugeNegative Value=\"-99999999999\"/><Max Value=\"2147483647\"/>"
                           "<NoValue Other=\"3\"/>"
                           "</PreferencesData>");
    // Leading blanks and a sign are accepted and digits are read up to the first non-digit.
    // Overflow clamps, so 99999999999 gives INT_MAX and its negative INT_MIN. No digits gives 0,
    // while a missing element or a missing Value gives the default 77.
    const struct { const char* key; int expected; } cases[] = {
        { "Digits", 12 },      { "Blanks", -7 },     { "Plus", 5 },
        { "Letters", 0 },      { "Empty", 0 },       { "Huge", INT_MAX },
        { "HugeNegative", INT_MIN }, { "Max", INT_MAX },
        { "NoValue", 77 },     { "Missing", 77 },
    };
    for (const auto& c : cases)
        EXPECT_EQ(store.getInt(c.key, 77), c.expected) << c.key;
}

TEST_F(Preferences, BoolsReadByTheirFirstCharacter)
{
    auto& store = openWith("<PreferencesData>"
                           "<A Value=\" yes\"/><B Value=\"True\"/><C Value=\"t\"/><D Value=\"1\"/>"
                           "<E Value=\"no\"/><F Value=\"0\"/><G Value=\"\"/><H Value=\"false\"/>"
                           "<I Value=\"  \"/><J/>"
                           "</PreferencesData>");
    // Leading blanks are skipped and only the first character counts: y, t, T or 1 is true, and
    // anything else, even an empty or all-blank value, is false. An element with no Value
    // attribute, like J, returns whatever default is passed.
    const struct { const char* key; bool defaultValue; bool expected; } cases[] = {
        { "A", false, true },  { "B", false, true },  { "C", false, true },  { "D", false, true },
        { "E", true, false },  { "F", true, false },  { "G", true, false },  { "H", true, false },
        { "I", true, false },  { "J", true, true },   { "J", false, false }, { "Missing", true, true },
    };
    for (const auto& c : cases)
        EXPECT_EQ(store.getBool(c.key, c.defaultValue), c.expected) << c.key;

    // An element without "Value" counts as present for the defaults.
    store.setDefaultBool("J", false);
    EXPECT_TRUE(store.getBool("J", true));
    store.setDefaultBool("NewKey", true);
    // A already exists, so its text is not replaced.
    store.setDefaultString("A", "ignored");
    EXPECT_TRUE(store.getBool("NewKey", false));
    EXPECT_EQ(store.getString("A"), " yes");
}

TEST_F(Preferences, UnusableFilesAreKeptAsDamagedAndTheNextSaveKeepsWhatCouldBeRead)
{
    // Refused for its number of names, though well-formed: 2,000 names, one of them a key.
    juce::String manyNames = "<PreferencesData>";
    // The 2,000 generated names plus AutoReceive put the document over the limit on names, even
    // though it is well-formed.
    for (int i = 0; i < 2000; ++i)
        manyNames << "<N" << i << " Value=\"1\"/>";
    manyNames << "<AutoReceive Value=\"0\"/></PreferencesData>";

    struct Case
    {
        juce::String text;
        const char* kept; // the settings the next save writes before ProgramListHeight
    };
    // Every case is refused: wasReset is true and the damaged copy holds the file's exact text,
    // except that an empty file gets no copy and an empty path. The next save writes only known
    // keys recovered from the text, the first of each in any letter case, under the key's own
    // spelling.
    const Case cases[] = {
        { "", "" },
        { "not xml at all", "" },
        { "<PreferencesData><MidiInPort Value=\"1\">", "  <MidiInPort Value=\"1\"/>\r\n" },
        // The first of a key wins, in any letter case, and is written back under the key's name.
        { "<PreferencesData><midioutport Value='a &amp; b'/><MidiOutPort Value=\"2\"/><AutoReceive Value=\"3\"",
          "  <MidiOutPort Value=\"a &amp; b\"/>\r\n" },
        // Names the application does not use are dropped.
        { "<PreferencesData><Unknown Value=\"1\"/><LastSavedFolder Value=\"/x\"/><A Value=\"2\"/><Other Value=\"3\">",
          "  <LastSavedFolder Value=\"/x\"/>\r\n" },
        { manyNames, "  <AutoReceive Value=\"0\"/>\r\n" },
        // Refused for the surrogate, which is not text: its reference stays as it stands.
        { "<PreferencesData><MidiInPort Value=\"&#xD800;&#x20AC;&#65;\"/></PreferencesData>",
          "  <MidiInPort Value=\"&amp;#xD800;&#8364;A\"/>\r\n" },
        { "<?xml version=\"1.0\"?><!DOCTYPE x [<!ENTITY a \"aaaaaaaa\">]><PreferencesData><A Value=\"&a;\"/></PreferencesData>", "" },
    };
    // The damaged copy sits beside the preferences file, under its name with a suffix.
    const auto copy = PreferencesData::getPreferencesFile().getSiblingFile("PreferencesData.xml.damaged");
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text.substring(0, 120));
        auto& store = openWith(c.text);
        EXPECT_TRUE(store.wasReset());
        // An empty file holds nothing to keep.
        EXPECT_EQ(store.damagedCopy().getFullPathName(), c.text.isNotEmpty() ? copy.getFullPathName() : juce::String());
        EXPECT_EQ(copy.existsAsFile(), c.text.isNotEmpty());
        EXPECT_EQ(copy.loadFileAsString(), c.text);
        EXPECT_TRUE(store.getString("A").isEmpty());
        EXPECT_EQ(store.getInt("ProgramListHeight", 25), 25);
        store.setInt("ProgramListHeight", 30);
        delete PreferencesData::getInstanceWithoutCreating();
        // The rebuilt file holds the recovered lines and then the value set above, in that order.
        EXPECT_EQ(fileText(), juce::String("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<PreferencesData>\r\n") + c.kept
                                  + "  <ProgramListHeight Value=\"30\"/>\r\n</PreferencesData>\r\n");

        // The file written back is read by the next start as it stands: no second notice, no
        // second damaged copy.
        copy.deleteFile();
        EXPECT_FALSE(reopen().wasReset());
        EXPECT_EQ(PreferencesData::getInstance()->damagedCopy().getFullPathName(), juce::String());
        EXPECT_FALSE(copy.exists());
        EXPECT_EQ(PreferencesData::getInstance()->getInt("ProgramListHeight", 25), 30);
    }

    // Nesting deep enough to overflow a recursive parser's stack is refused the same way.
    const auto deep = juce::String::repeatedString("<a>", 100000);
    auto& store = openWith("<PreferencesData>" + deep);
    EXPECT_TRUE(store.getString("a").isEmpty());
}

// A damaged file found at two starts in a row keeps a copy of each: the second never replaces the
// first. A link at a copy's name (another user's, in a settings folder the group shares) is passed
// by, and neither it nor the file it points to changes. The same damaged bytes found again (a file
// the save could not replace) keep the one copy they have.
TEST_F(Preferences, EachDamagedFileKeepsACopyOfItsOwnAndNoCopyIsWrittenThroughALink)
{
    // The link target lives in a temporary folder outside the settings folder.
    svtn_test::ScopedTempFolder temp;
    const auto folder = PreferencesData::getPreferencesFile().getParentDirectory();
    const auto folderPath = folder.getFullPathName().toStdString();
    const auto named = [&folder](const char* suffix) { return folder.getChildFile(juce::String(PreferencesData::fileName) + suffix); };
    // Links are not followed, so a planted link at a copy's name is listed as itself.
    const auto copies = [&folder] {
        juce::StringArray names;
        for (const auto& entry : folder.findChildFiles(juce::File::findFilesAndDirectories, false, "*.damaged*", juce::File::FollowSymlinks::no))
            names.add(entry.getFileName());
        names.sort(false);
        return names;
    };
    const auto target = temp.file("target.txt");
    const juce::String targetText = "the user's own text";
    ASSERT_TRUE(target.replaceWithText(targetText));
    struct stat folderBefore
    {
    };
    ASSERT_EQ(::stat(folderPath.c_str(), &folderBefore), 0);
    // The folder is left as it was found, whatever happens.
    const std::unique_ptr<const struct stat, std::function<void(const struct stat*)>> restore(&folderBefore, [&](const struct stat* before) {
        for (const auto& name : copies())
            ::unlink(folder.getChildFile(name).getFullPathName().toRawUTF8());
        ::chmod(folderPath.c_str(), before->st_mode & 07777);
    });
    // Setgid and group-writable, as a settings folder shared by a group would be.
    ASSERT_EQ(::chmod(folderPath.c_str(), 02775), 0);
    const juce::String first = "<PreferencesData><MidiInPort Value=\"1\">";
    const juce::String second = "<PreferencesData><AutoReceive Value=\"0\"/><";

    for (const bool linkPlanted : { false, true })
    {
        SCOPED_TRACE(linkPlanted ? "a link at the copy's name" : "nothing at the copy's name");
        const auto link = named(".damaged");
        if (linkPlanted)
        {
            ASSERT_TRUE(target.createSymbolicLink(link, false));
            // Another user's (only root may give it away).
            const bool given = ::geteuid() != 0 || ::lchown(link.getFullPathName().toRawUTF8(), 65534, 65534) == 0;
            ASSERT_TRUE(given);
        }
        // When the link occupies the plain ".damaged" name, the copies move up to the next
        // numbered names.
        const auto firstCopy = named(linkPlanted ? ".damaged-2" : ".damaged");
        const auto secondCopy = named(linkPlanted ? ".damaged-3" : ".damaged-2");
        EXPECT_EQ(openWith(first).damagedCopy().getFullPathName(), firstCopy.getFullPathName());
        EXPECT_EQ(openWith(second).damagedCopy().getFullPathName(), secondCopy.getFullPathName());
        // The same bytes found a third time reuse the first copy's name, so no third copy is made.
        EXPECT_EQ(openWith(first).damagedCopy().getFullPathName(), firstCopy.getFullPathName()) << "the first damage found again";
        delete PreferencesData::getInstanceWithoutCreating();

        EXPECT_EQ(firstCopy.loadFileAsString(), first);
        EXPECT_EQ(secondCopy.loadFileAsString(), second);
        auto expected = juce::StringArray { firstCopy.getFileName(), secondCopy.getFileName() };
        if (linkPlanted)
        {
            expected.add(link.getFileName());
            expected.sort(false);
            EXPECT_TRUE(link.isSymbolicLink());
            EXPECT_EQ(link.getLinkedTarget().getFullPathName(), target.getFullPathName());
            // Neither the link nor the file it points to has changed.
            EXPECT_EQ(target.loadFileAsString(), targetText);
        }
        EXPECT_EQ(copies().joinIntoString(" "), expected.joinIntoString(" "));
        // Removing the copies here lets the second pass start with an empty folder.
        for (const auto& name : copies())
            ::unlink(folder.getChildFile(name).getFullPathName().toRawUTF8());
    }
}

// A preferences file that is a FIFO or a link to a device is read as an unusable one, at once
// (without care, it blocks the start for ever or fills the memory).
TEST_F(Preferences, AFifoOrALinkToADeviceGivesAnEmptyStoreAtOnce)
{
    const auto file = PreferencesData::getPreferencesFile();
    const std::pair<const char*, std::function<bool()>> specials[] = {
        { "link to a device", [&file] { return juce::File("/dev/zero").createSymbolicLink(file, true); } },
        { "FIFO", [&file] { return ::mkfifo(file.getFullPathName().toRawUTF8(), 0600) == 0; } },
    };
    for (const auto& special : specials)
    {
        SCOPED_TRACE(special.first);
        file.deleteFile();
        ASSERT_TRUE(special.second());
        // The child process keeps a read that blocks or fills memory from hanging the test itself;
        // finished reports whether it ended.
        const auto outcome = svtn_test::runIsolated(
            [] {
                const auto& store = *PreferencesData::getInstance();
                // The default -1 coming back means the store started empty, holding nothing read
                // from the special file.
                return store.getInt("ProgramListHeight", -1) == -1 ? 0 : 1;
            });
        EXPECT_TRUE(outcome.finished && outcome.result == 0) << outcome.describe();
    }
}
