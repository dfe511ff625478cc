#include "app/PreferencesData.h"
#include "data/XmlSupport.h"
#include "files/LibraryFileWriter.h"
#include "files/PresetFileManager.h"
#include "files/PresetFileWriter.h"
#include "tests/support/RecordSamples.h"
#include "tests/support/ZipTestSupport.h"
#include "tests/support/FreshPresetFolder.h"
#include "tests/support/IsolatedRun.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <functional>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace files_test;
using x52718_file::PresetFileManager;

namespace
{
// Each test starts without a manager and without a preset folder on disk.
class PresetFolder : public ::testing::Test
{
protected:
    static PresetFileManager& manager() { return *PresetFileManager::getInstance(); }
    static juce::File folder() { return PresetFileManager::getPresetFolder(); }
    static juce::File index() { return folder().getChildFile("PresetFileInformation.xml"); }

    juce::File presetFile(const juce::String& dataId, int variant = 0)
    {
        auto preset = std::make_unique<x52718_data::PresetData>(samplePreset(dataId));
        preset->programData[0] = sampleProgram(variant);
        const auto file = sources.get().getNonexistentChildFile("source", ".svtnpreset", false);
        EXPECT_EQ(x52718_file::PresetFileWriter(preset.get()).write(file), 0);
        return file;
    }

    static juce::MemoryBlock bytesOfFile(const juce::File& f)
    {
        juce::MemoryBlock b;
        f.loadFileAsData(b);
        return b;
    }

    // The index text of entries with these DataIDs and "File" texts (none when null).
    static juce::String indexText(const std::vector<std::pair<juce::String, const char*>>& entries)
    {
        juce::String text = "<sorvatone_PresetInformation>";
        for (const auto& [id, file] : entries)
        {
            text << "<Preset><DataID>" << id << "</DataID>";
            if (file != nullptr)
                text << "<File>" << file << "</File>";
            text << "</Preset>";
        }
        return text + "</sorvatone_PresetInformation>";
    }

    static juce::StringArray entries(const char* tag)
    {
        juce::StringArray texts;
        for (const auto* entry : manager().presetFileInformation->getChildIterator())
            texts.add(entry->getChildByName(tag) != nullptr ? entry->getChildByName(tag)->getAllSubText() : "<none>");
        return texts;
    }

    svtn_test::FreshPresetFolder freshFolder;
    svtn_test::ScopedTempFolder sources;
};
} // namespace

TEST_F(PresetFolder, FirstRunCreatesTheFolderAndTheIndex)
{
    const auto expected = x52718_preferences::PreferencesData::getPreferencesFile().getSiblingFile("Preset Data");
    ASSERT_FALSE(expected.exists());
    EXPECT_EQ(folder(), expected);
    EXPECT_TRUE(expected.isDirectory());

    EXPECT_EQ(manager().presetFileInformation->getTagName(), "sorvatone_PresetInformation");
    EXPECT_EQ(manager().presetFileInformation->getNumChildElements(), 0);
    EXPECT_FALSE(index().exists()) << "nothing is written before an installation";

    const auto source = presetFile("My Presets");
    ASSERT_TRUE(manager().installPresetFile(source));
    const auto copy = folder().getChildFile("My Presets.isvtnpreset");
    EXPECT_EQ(bytesOfFile(copy), bytesOfFile(source));
    EXPECT_TRUE(source.existsAsFile()) << "installing never deletes the source";

    const auto text = index().loadFileAsString();
    EXPECT_TRUE(text.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<sorvatone_PresetInformation>\r\n"));
    const auto parsed = juce::parseXML(text);
    ASSERT_NE(parsed, nullptr);
    ASSERT_EQ(parsed->getNumChildElements(), 1);
    EXPECT_EQ(parsed->getChildElement(0)->getTagName(), "Preset");
    EXPECT_EQ(parsed->getChildElement(0)->getChildByName("DataID")->getAllSubText(), "My Presets");
    EXPECT_EQ(parsed->getChildElement(0)->getChildByName("File")->getAllSubText(), "My Presets.isvtnpreset");

    const auto lint = run({ "xmllint", "--noout", index().getFullPathName() });
    EXPECT_EQ(lint.exitCode, 0) << lint.output;

    // A later start reads the index written before.
    delete PresetFileManager::getInstanceWithoutCreating();
    EXPECT_EQ(entries("File"), juce::StringArray{ "My Presets.isvtnpreset" });
}

TEST_F(PresetFolder, InstallingAKnownDataIdReplacesOnlyTheCopy)
{
    ASSERT_TRUE(manager().installPresetFile(presetFile("Factory", 1)));
    const auto indexBefore = index().loadFileAsString();

    const auto second = presetFile("FACTORY", 2); // letter case does not tell DataIDs apart
    ASSERT_TRUE(manager().installPresetFile(second));
    EXPECT_EQ(entries("DataID"), juce::StringArray{ "Factory" });
    EXPECT_EQ(bytesOfFile(folder().getChildFile("Factory.isvtnpreset")), bytesOfFile(second));
    EXPECT_EQ(index().loadFileAsString(), indexBefore);
    EXPECT_EQ(folder().getNumberOfChildFiles(juce::File::findFiles), 3); // the copy, the index and its lock

    // Installing the installed copy itself keeps it.
    ASSERT_TRUE(manager().installPresetFile(folder().getChildFile("Factory.isvtnpreset")));
    EXPECT_EQ(bytesOfFile(folder().getChildFile("Factory.isvtnpreset")), bytesOfFile(second));
}

TEST_F(PresetFolder, FilesThatAreNotPresetLibrariesAreRefused)
{
    const auto library = std::make_unique<x52718_data::LibraryData>();
    const auto libraryFile = sources.file("lib.svtnlib");
    ASSERT_EQ(x52718_file::LibraryFileWriter(library.get()).write(libraryFile), 0);
    ASSERT_TRUE(writeBytes(sources.file("junk.svtnpreset"), bytesOf("junk")));

    EXPECT_FALSE(manager().installPresetFile(libraryFile));
    EXPECT_FALSE(manager().installPresetFile(sources.file("junk.svtnpreset")));
    EXPECT_FALSE(manager().installPresetFile(sources.file("missing.svtnpreset")));
    EXPECT_EQ(manager().presetFileInformation->getNumChildElements(), 0);
    EXPECT_EQ(folder().getNumberOfChildFiles(juce::File::findFilesAndDirectories), 0);
}

// A DataID is made into one file name directly inside the folder; DataIDs that clean to the
// same name get files of their own.
TEST_F(PresetFolder, DataIdsBecomeFileNamesInsideTheFolder)
{
    const auto slash = presetFile("Set/One", 1);
    const auto colon = presetFile("Set:One", 2);
    const auto climbing = presetFile("../../../escape", 3);
    ASSERT_TRUE(manager().installPresetFile(slash));
    ASSERT_TRUE(manager().installPresetFile(colon));
    ASSERT_TRUE(manager().installPresetFile(climbing));

    EXPECT_EQ(entries("DataID"), (juce::StringArray{ "Set/One", "Set:One", "../../../escape" }));
    const auto files = entries("File");
    ASSERT_EQ(files.size(), 3);
    EXPECT_EQ(files[0], "SetOne.isvtnpreset");
    EXPECT_NE(files[1], files[0]);
    EXPECT_EQ(bytesOfFile(folder().getChildFile(files[0])), bytesOfFile(slash));
    EXPECT_EQ(bytesOfFile(folder().getChildFile(files[1])), bytesOfFile(colon));
    EXPECT_EQ(bytesOfFile(folder().getChildFile(files[2])), bytesOfFile(climbing));
    for (const auto& name : files)
    {
        EXPECT_FALSE(name.containsAnyOf("/\\")) << name;
        EXPECT_EQ(folder().getChildFile(name).getParentDirectory(), folder()) << name;
    }
    EXPECT_EQ(folder().getNumberOfChildFiles(juce::File::findFiles), 5); // three copies, the index and its lock

    // Installing the second one again finds its own file, not the first one's.
    const auto colonAgain = presetFile("Set:One", 4);
    ASSERT_TRUE(manager().installPresetFile(colonAgain));
    EXPECT_EQ(bytesOfFile(folder().getChildFile(files[1])), bytesOfFile(colonAgain));
    EXPECT_EQ(bytesOfFile(folder().getChildFile(files[0])), bytesOfFile(slash));
}

// "File" texts of a hand-edited index are used only when they name a file in the folder ("~" is
// a home folder to the framework).
TEST_F(PresetFolder, IndexFileTextsNeverLeaveTheFolder)
{
    const auto outside = folder().getParentDirectory().getChildFile("outside.isvtnpreset");
    const juce::String hostile[] = { "../outside.isvtnpreset", outside.getFullPathName(), ".", "..", "", "a\\b", "~", "~root" };

    juce::String text = "<sorvatone_PresetInformation>";
    for (int i = 0; i < (int) std::size(hostile); ++i)
        text << "<Preset><DataID>Id" << i << "</DataID><File>" << hostile[i] << "</File></Preset>";
    text << "</sorvatone_PresetInformation>";
    ASSERT_TRUE(index().replaceWithText(text));

    for (const auto* entry : manager().presetFileInformation->getChildIterator())
        EXPECT_EQ(PresetFileManager::getInstalledFile(*entry).getParentDirectory(), folder());

    const auto source = presetFile("Id0");
    ASSERT_TRUE(manager().installPresetFile(source));
    EXPECT_FALSE(outside.exists());
    EXPECT_EQ(bytesOfFile(folder().getChildFile("Id0.isvtnpreset")), bytesOfFile(source));
    EXPECT_EQ(index().loadFileAsString(), text) << "a known DataID leaves the index alone";
}

TEST_F(PresetFolder, BrokenIndexIsReplacedAndRemovedEntriesKeepTheirCopies)
{
    ASSERT_TRUE(index().replaceWithText("<sorvatone_PresetInformation><Preset>"));
    EXPECT_EQ(manager().presetFileInformation->getNumChildElements(), 0);

    ASSERT_TRUE(manager().installPresetFile(presetFile("A")));
    ASSERT_TRUE(manager().installPresetFile(presetFile("B")));
    EXPECT_EQ(juce::parseXML(index())->getNumChildElements(), 2);

    manager().presetFileInformation->removeChildElement(manager().presetFileInformation->getFirstChildElement(), true);
    manager().saveIndex();
    const auto reread = juce::parseXML(index());
    ASSERT_EQ(reread->getNumChildElements(), 1);
    EXPECT_EQ(reread->getChildElement(0)->getChildByName("DataID")->getAllSubText(), "B");
    EXPECT_TRUE(folder().getChildFile("A.isvtnpreset").existsAsFile());

    // A DOCTYPE is not parsed: such an index counts as unreadable.
    delete PresetFileManager::getInstanceWithoutCreating();
    ASSERT_TRUE(index().replaceWithText("<!DOCTYPE x [<!ENTITY e \"e\">]><sorvatone_PresetInformation><Preset/></sorvatone_PresetInformation>"));
    EXPECT_EQ(manager().presetFileInformation->getNumChildElements(), 0);
}

// A DataID stands in for a missing or refused "File" text and passes the same rule: with a
// leading "~" the framework would take it for a home folder, or for a name in the working folder.
TEST_F(PresetFolder, NamesFromDataIdsNeverLeaveTheFolder)
{
    // Readable preset libraries where the escaping names would land.
    svtn_test::ScopedTempFolder elsewhere;
    struct WorkingFolder
    {
        ~WorkingFolder() { previous.setAsCurrentWorkingDirectory(); }
        juce::File previous = juce::File::getCurrentWorkingDirectory();
    } workingFolder;
    ASSERT_TRUE(elsewhere.get().setAsCurrentWorkingDirectory());
    const juce::String ids[] = { "~svtn-escape", "~", "~root" };
    for (const auto& id : ids)
        ASSERT_TRUE(presetFile(id).copyFileTo(elsewhere.file(id + ".isvtnpreset")));
    const auto snapshot = [&] {
        juce::StringArray state;
        for (const auto& f : elsewhere.get().findChildFiles(juce::File::findFilesAndDirectories, true))
            state.add(f.getFileName() + " " + bytesOfFile(f).toBase64Encoding());
        state.sort(false);
        return state;
    };
    const auto before = snapshot();

    ASSERT_TRUE(index().replaceWithText(indexText({ { ids[0], nullptr }, { ids[1], nullptr }, { ids[2], "~root.isvtnpreset" } })));
    for (const auto* entry : manager().presetFileInformation->getChildIterator())
        EXPECT_EQ(PresetFileManager::getInstalledFile(*entry).getParentDirectory(), folder());
    std::vector<x52718_data::PresetData> list;
    EXPECT_NE(manager().readInstalledPresets(list), 0) << "the copies are not in the folder";
    ASSERT_EQ(list.size(), 3u) << "each keeps its place";
    for (const auto& preset : list)
        EXPECT_TRUE(preset.unreadable);

    // Installing under those DataIDs, or a new one like them, writes into the folder only.
    for (const auto& id : ids)
        EXPECT_TRUE(manager().installPresetFile(presetFile(id))) << id;
    EXPECT_TRUE(manager().installPresetFile(presetFile("~new")));
    EXPECT_EQ(entries("File")[3], "new.isvtnpreset");
    list.clear();
    EXPECT_EQ(manager().readInstalledPresets(list), 0);
    EXPECT_EQ(list.size(), 4u);
    EXPECT_EQ(folder().getNumberOfChildFiles(juce::File::findFiles), 6); // four copies, the index and its lock

    EXPECT_EQ(snapshot(), before);
}

namespace
{
// Bytes this process has read from files so far, as the kernel counts them.
juce::int64 bytesReadSoFar()
{
    const auto io = juce::File("/proc/self/io").loadFileAsString();
    return io.fromFirstOccurrenceOf("rchar:", false, false).trim().getLargeIntValue();
}
} // namespace

TEST_F(PresetFolder, AFileNamedByManyEntriesIsReadOnce)
{
    ASSERT_TRUE(manager().installPresetFile(presetFile("Shared")));
    const auto copy = folder().getChildFile("Shared.isvtnpreset");
    ASSERT_TRUE(index().replaceWithText(indexText(std::vector<std::pair<juce::String, const char*>>(500, { "Shared", "Shared.isvtnpreset" }))));
    delete PresetFileManager::getInstanceWithoutCreating();
    auto& fresh = manager();

    std::vector<x52718_data::PresetData> list;
    const auto start = bytesReadSoFar();
    EXPECT_EQ(fresh.readInstalledPresets(list), 0);
    EXPECT_LT(bytesReadSoFar() - start, 2 * copy.getSize());
    ASSERT_EQ(list.size(), (size_t) PresetFileManager::maxListedPresets) << "as many as the preset window lists";
    EXPECT_EQ(list.back().information.DataID, "Shared");
    EXPECT_TRUE(sameProgram(list.back().programData[0], list.front().programData[0]));
}

// The entries after those the preset window lists are not read, but they are not lost either.
TEST_F(PresetFolder, EntriesBeyondTheListedOnesAreKeptAside)
{
    std::vector<std::pair<juce::String, const char*>> all;
    for (int i = 0; i < PresetFileManager::maxListedPresets + 10; ++i)
        all.push_back({ "Id" + juce::String(i), nullptr });
    ASSERT_TRUE(index().replaceWithText(indexText(all)));
    EXPECT_EQ(manager().presetFileInformation->getNumChildElements(), PresetFileManager::maxListedPresets);

    EXPECT_FALSE(manager().installPresetFile(presetFile("New"))) << "it could not be listed";
    EXPECT_EQ(folder().getNumberOfChildFiles(juce::File::findFiles), 2); // the index and its lock

    // The remove command drops the first entry: the others are written back in their order.
    manager().presetFileInformation->removeChildElement(manager().presetFileInformation->getFirstChildElement(), true);
    manager().saveIndex();
    all.erase(all.begin());
    EXPECT_EQ(juce::parseXML(index())->toString(), juce::parseXML(indexText(all))->toString());
}

// An index that is no regular file reads as an empty one, at once.
TEST_F(PresetFolder, AnIndexThatIsAFifoOrALinkToADeviceIsEmpty)
{
    const std::pair<const char*, std::function<bool()>> specials[] = {
        { "link to a device", [] { return juce::File("/dev/zero").createSymbolicLink(index(), true); } },
        { "FIFO", [] { return ::mkfifo(index().getFullPathName().toRawUTF8(), 0600) == 0; } },
    };
    for (const auto& special : specials)
    {
        SCOPED_TRACE(special.first);
        index().deleteFile();
        ASSERT_TRUE(special.second());
        const auto outcome = svtn_test::runIsolated([] { return manager().presetFileInformation->getNumChildElements(); });
        EXPECT_TRUE(outcome.finished && outcome.result == 0) << outcome.describe();
    }
    index().deleteFile();
}

// An index that cannot be read whole (a name in another encoding, cut off, damaged between its
// entries) keeps every entry that can still be read on its own, in order, and a copy of its bytes
// beside it; the index is written again with those entries, so that the next start reads it whole
// and keeps no second copy. A copy never replaces what is already at its name (an earlier copy of
// other bytes, a folder), and one of the same bytes serves again. A name from the index is still
// a name in the preset folder only.
TEST_F(PresetFolder, AnIndexThatCannotBeReadWholeKeepsTheEntriesItCanAndACopy)
{
    const std::string head = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<sorvatone_PresetInformation>\r\n";
    const std::string tail = "</sorvatone_PresetInformation>\r\n";
    const auto entry = [](const std::string& id) { return "  <Preset>\r\n    <DataID>" + id + "</DataID>\r\n    <File>" + id + ".isvtnpreset</File>\r\n  </Preset>\r\n"; };
    const std::string latin1 = entry("Caf\xe9");
    const auto damagedCopy = [] { return folder().getChildFile("PresetFileInformation.xml.damaged"); };

    struct Row
    {
        const char* name;
        std::string bytes;
        std::vector<juce::String> kept;      // the DataIDs listed
        const char* earlierCopy = nullptr;   // what is at the copy's name before: text, "<folder>", "<same>"
        const char* copyName = "PresetFileInformation.xml.damaged"; // where the copy is; none when null
    };
    const Row rows[] = {
        { "an entry named in Latin-1 among readable ones", head + entry("MyStudio") + latin1 + entry("Other") + tail, { "MyStudio", "Other" } },
        { "cut off in an entry", head + entry("MyStudio") + entry("Other").substr(0, 30), { "MyStudio" } },
        { "an entry cut off where the next starts", head + entry("MyStudio").substr(0, 40) + entry("Other") + tail, { "Other" } },
        { "damaged between entries", head + entry("MyStudio") + "<oops <<>/>& " + entry("Other") + tail, { "MyStudio", "Other" } },
        { "a character reference that is no character", head + entry("MyStudio") + entry("Bad&#xD800;") + tail, { "MyStudio" } },
        { "names that are paths", head + entry("../x") + entry("/etc/passwd") + latin1 + tail, { "../x", "/etc/passwd" } },
        { "entities declared", "<!DOCTYPE x [<!ENTITY e \"MyStudio\">]>" + head + entry("&e;") + tail, {} },
        { "empty", "", {}, nullptr, nullptr },
        { "larger than an index is read", head + entry("MyStudio") + std::string(data::xml::maxDocumentBytes, ' ') + tail, {} },
        { "beside an earlier copy of other bytes", head + latin1 + entry("MyStudio") + tail, { "MyStudio" }, "earlier", "PresetFileInformation.xml.damaged-2" },
        { "beside an earlier copy of the same bytes", head + latin1 + entry("MyStudio") + tail, { "MyStudio" }, "<same>" },
        { "beside a folder at the copy's name", head + latin1 + entry("MyStudio") + tail, { "MyStudio" }, "<folder>", "PresetFileInformation.xml.damaged-2" },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        svtn_test::FreshPresetFolder::remove();
        ASSERT_TRUE(folder().isDirectory());
        const juce::MemoryBlock original(row.bytes.data(), row.bytes.size());
        std::ofstream(index().getFullPathName().toStdString(), std::ios::binary) << row.bytes;
        ASSERT_EQ(index().getSize(), (juce::int64) row.bytes.size());
        if (row.earlierCopy != nullptr)
        {
            const juce::String earlier(row.earlierCopy);
            ASSERT_TRUE(earlier == "<folder>" ? damagedCopy().createDirectory().wasOk()
                        : earlier == "<same>"  ? damagedCopy().replaceWithData(original.getData(), original.getSize())
                                               : damagedCopy().replaceWithText(earlier));
        }

        EXPECT_TRUE(manager().indexWasDamaged());
        EXPECT_EQ(entries("DataID"), juce::StringArray(row.kept.data(), (int) row.kept.size()));
        for (const auto* listed : manager().presetFileInformation->getChildIterator())
            EXPECT_EQ(PresetFileManager::getInstalledFile(*listed).getParentDirectory(), folder());
        const auto copy = row.copyName != nullptr ? folder().getChildFile(row.copyName) : juce::File();
        EXPECT_EQ(manager().damagedIndexCopy(), copy);
        if (copy != juce::File())
        {
            EXPECT_EQ(bytesOfFile(copy), original) << "the copy holds the index as it was";
        }
        if (row.earlierCopy != nullptr && juce::String(row.earlierCopy) == "earlier")
        {
            EXPECT_EQ(damagedCopy().loadFileAsString(), "earlier") << "an earlier copy is never replaced";
        }

        // Written again with the entries read: the next start reads it whole and says nothing.
        const auto lint = run({ "xmllint", "--noout", index().getFullPathName() });
        EXPECT_EQ(lint.exitCode, 0) << lint.output;
        const auto copiesBefore = folder().getNumberOfChildFiles(juce::File::findFilesAndDirectories);
        delete PresetFileManager::getInstanceWithoutCreating();
        EXPECT_FALSE(manager().indexWasDamaged());
        EXPECT_EQ(entries("DataID"), juce::StringArray(row.kept.data(), (int) row.kept.size()));
        EXPECT_EQ(folder().getNumberOfChildFiles(juce::File::findFilesAndDirectories), copiesBefore);
    }
}

// An index that is there but cannot be read at all (no regular file) counts as damaged, with no
// copy, and is left as it is; a link to nowhere is no index at all, as on a first start.
TEST_F(PresetFolder, AnIndexThatCannotBeReadAtAllIsLeftAsItIs)
{
    const std::pair<mode_t, std::function<bool()>> rows[] = {
        { S_IFIFO, [] { return ::mkfifo(index().getFullPathName().toRawUTF8(), 0600) == 0; } },
        { S_IFDIR, [] { return index().createDirectory().wasOk(); } },
    };
    for (const auto& [kind, make] : rows)
    {
        const auto name = kind == S_IFIFO ? "FIFO" : "folder";
        SCOPED_TRACE(name);
        svtn_test::FreshPresetFolder::remove();
        ASSERT_TRUE(folder().isDirectory());
        ASSERT_TRUE(make());
        EXPECT_TRUE(manager().indexWasDamaged());
        EXPECT_EQ(manager().damagedIndexCopy(), juce::File());
        EXPECT_EQ(folder().getNumberOfChildFiles(juce::File::findFilesAndDirectories), 1) << "no copy, nothing written";
        struct stat info
        {
        };
        EXPECT_TRUE(::lstat(index().getFullPathName().toRawUTF8(), &info) == 0 && (info.st_mode & S_IFMT) == kind) << "left as it was";
    }

    svtn_test::FreshPresetFolder::remove();
    ASSERT_TRUE(folder().getChildFile("nowhere").createSymbolicLink(index(), true));
    EXPECT_FALSE(manager().indexWasDamaged());
}

// The file is swapped again and again while it is imported: a preset library, junk, a link to the
// user's private file. The source is read once, so whatever an import installs is the preset
// library, byte for byte, with the mode of a new file; otherwise the import is refused and the
// copy stays as it was. Junk that was refused leaves later imports alone.
TEST_F(PresetFolder, AnImportWhoseFileIsSwappedInstallsOnlyWhatItChecked)
{
    const auto gift = presetFile("Gift");
    const auto giftBytes = bytesOfFile(gift);
    const auto secret = sources.file("secret.txt");
    ASSERT_TRUE(secret.replaceWithText("private words"));
    ASSERT_EQ(::chmod(secret.getFullPathName().toRawUTF8(), 0600), 0);
    const auto junk = sources.file("junk.bin");
    ASSERT_TRUE(junk.replaceWithData(giftBytes.getData(), giftBytes.getSize() / 2));
    const auto name = sources.file("gift.svtnpreset");
    const auto copy = folder().getChildFile("Gift.isvtnpreset");

    // One import with nothing swapped reads the source once: less than twice its size is read
    // in all, the index included.
    ASSERT_TRUE(gift.copyFileTo(name));
    const auto start = bytesReadSoFar();
    ASSERT_TRUE(manager().installPresetFile(name));
    EXPECT_LT(bytesReadSoFar() - start, 2 * gift.getSize());
    const auto umask = ::umask(0);
    ::umask(umask);
    struct stat info
    {
    };
    ASSERT_EQ(::stat(copy.getFullPathName().toRawUTF8(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0666 & ~umask) << "a new file's mode";

    // Each swap puts a ready-made file at the name in one rename.
    std::atomic<bool> stop { false };
    std::atomic<int> swaps { 0 };
    std::thread swapper([&] {
        const auto spare = sources.file("spare").getFullPathName().toStdString();
        const auto target = name.getFullPathName().toStdString();
        for (int n = 0; ! stop; ++n)
        {
            ::unlink(spare.c_str());
            const bool made = n % 3 == 0   ? ::link(gift.getFullPathName().toRawUTF8(), spare.c_str()) == 0
                              : n % 3 == 1 ? ::symlink(secret.getFullPathName().toRawUTF8(), spare.c_str()) == 0
                                           : ::link(junk.getFullPathName().toRawUTF8(), spare.c_str()) == 0;
            if (made && ::rename(spare.c_str(), target.c_str()) == 0)
                ++swaps;
        }
    });
    int installed = 0;
    for (int i = 0; i < 300; ++i)
    {
        installed += manager().installPresetFile(name) ? 1 : 0;
        ASSERT_EQ(bytesOfFile(copy), giftBytes) << "after import " << i;
    }
    stop = true;
    swapper.join();
    EXPECT_GT(swaps.load(), 0);
    EXPECT_GT(installed, 0);
    EXPECT_EQ(entries("DataID"), juce::StringArray { "Gift" });
    EXPECT_EQ(folder().getNumberOfChildFiles(juce::File::findFiles, "*.isvtnpreset"), 1);

    EXPECT_TRUE(manager().installPresetFile(presetFile("Later")));
    EXPECT_EQ(entries("DataID"), (juce::StringArray { "Gift", "Later" }));
}

// Two instances of one user hold the index in memory, each loaded before the other's change: what
// each installs or removes is made to the index as it is on disk, so neither drops nor brings back
// the other's entries.
TEST_F(PresetFolder, TwoInstancesKeepEachOthersEntries)
{
    PresetFileManager& first = manager();
    PresetFileManager second;
    ASSERT_TRUE(first.installPresetFile(presetFile("PresetA")));
    ASSERT_TRUE(second.installPresetFile(presetFile("PresetB")));
    const auto listed = [](const PresetFileManager& instance) {
        std::vector<x52718_data::PresetData> list;
        EXPECT_EQ(instance.readInstalledPresets(list), 0);
        juce::StringArray ids;
        for (const auto& preset : list)
            ids.add(preset.information.DataID);
        return ids;
    };
    EXPECT_EQ(listed(second), (juce::StringArray { "PresetA", "PresetB" }));
    EXPECT_EQ(entries("DataID"), (juce::StringArray { "PresetA" })) << "the first has not read the index again yet";

    // The first removes its own entry, knowing nothing of PresetB; the second, which still lists
    // PresetA, then removes PresetB: PresetA does not come back.
    ASSERT_TRUE(first.installPresetFile(presetFile("PresetC")));
    EXPECT_EQ(entries("DataID"), (juce::StringArray { "PresetA", "PresetB", "PresetC" }));
    EXPECT_EQ(first.removeEntries({ 0 }), PresetFileManager::Removal::removed);
    EXPECT_EQ(second.removeEntries({ 1 }), PresetFileManager::Removal::removed);
    EXPECT_EQ(listed(second), (juce::StringArray { "PresetC" }));
    delete PresetFileManager::getInstanceWithoutCreating();
    EXPECT_EQ(entries("DataID"), (juce::StringArray { "PresetC" }));
    EXPECT_TRUE(folder().getChildFile("PresetA.isvtnpreset").existsAsFile()) << "installed copies stay";
}

// The changes of the index wait for another instance's change to end. A lock that is not given
// up within the wait (an instance that hangs while it changes the index) holds the change no
// longer than the wait: it then goes on, still reading the index again just before writing it.
// Removals are timed, as they read and write no more than the index.
TEST_F(PresetFolder, AChangeWaitsForTheLockOnlyUpToItsBound)
{
    ASSERT_TRUE(manager().installPresetFile(presetFile("PresetA")));
    ASSERT_TRUE(manager().installPresetFile(presetFile("PresetB")));
    const auto lockFile = folder().getChildFile(PresetFileManager::lockFileName);
    ASSERT_TRUE(lockFile.existsAsFile());
    const int held = ::open(lockFile.getFullPathName().toRawUTF8(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);
    // What the hanging instance wrote before it stopped.
    ASSERT_TRUE(index().replaceWithText(indexText({ { "PresetA", "PresetA.isvtnpreset" }, { "PresetB", "PresetB.isvtnpreset" }, { "Other", "Other.isvtnpreset" } })));

    const auto wait = std::chrono::milliseconds(PresetFileManager::lockWaitMilliseconds);
    const auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(manager().removeEntries({ 0 }), PresetFileManager::Removal::removed);
    const auto waited = std::chrono::steady_clock::now() - started;
    ::close(held);
    EXPECT_GE(waited, wait);
    EXPECT_LT(waited, wait + std::chrono::seconds(3));
    EXPECT_EQ(entries("DataID"), (juce::StringArray { "PresetB", "Other" }));

    // A lock file that is no regular file (or a link) cannot be locked; the change goes on at once.
    ASSERT_TRUE(lockFile.deleteFile() && lockFile.createDirectory().wasOk());
    const auto again = std::chrono::steady_clock::now();
    EXPECT_EQ(manager().removeEntries({ 0 }), PresetFileManager::Removal::removed);
    EXPECT_LT(std::chrono::steady_clock::now() - again, wait);
    EXPECT_EQ(entries("DataID"), (juce::StringArray { "Other" }));
}
