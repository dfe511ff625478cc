#include "files/AtomicFileWriter.h"
#include "files/FactoryPresetData.h"
#include "files/FileResultCodes.h"
#include "files/PresetFileManager.h"
#include "tests/support/IsolatedRun.h"
#include "tests/support/ScopedFileSizeLimit.h"
#include "tests/support/TestSupport.h"

#include <acl/libacl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <grp.h>
#include <string>
#include <sys/acl.h>
#include <sys/stat.h>
#include <tuple>
#include <unistd.h>
#include <vector>

namespace
{
const std::string oldBytes = "old bytes";
const std::string newBytes = "the new bytes, longer";

// Mode bits bind only an ordinary user: as root (as in CI) the rows run as this user, with a
// supplementary group of their own.
constexpr uid_t ordinaryUser = 65534;
constexpr gid_t ordinaryUsersGroup = 65534;
constexpr gid_t rootsChoiceOfSharedGroup = 4242;
constexpr mode_t rowsUmask = 002;

struct Link
{
    std::string path;
    std::string pointsTo;
};

struct Row
{
    const char* name;
    std::string written;     // the path given to the writer, in the row's folder
    std::vector<Link> links; // made before the write, and expected unchanged after it
    std::string file;        // the regular file the bytes go to
    int oldMode;             // of the file there before the write; -1 for none
    bool sharedGroup;        // the old file's group is another group the user belongs to
    size_t sizeLimit;        // files may not grow beyond this (as on a full disk); 0 for no limit

    int code;
    bool newBytesExpected;
    mode_t mode;

    // The old file's access ACL and its folder's default ACL (set after the old file was made);
    // none when null.
    const char* fileAcl = nullptr;
    const char* folderAcl = nullptr;
    // The file's access ACL after the write; none when null.
    const char* aclAfter = nullptr;
};

// A private file (0600) that another user was given read and write (setfacl -m u:4344:rw): the
// mode's group bits are now the mask, and the group itself may do nothing.
constexpr const char* privateFileSharedWithAUser = "u::rw-,u:4344:rw-,g::---,m::rw-,o::---";
// A folder whose new files another user may write, the group read and nobody else see.
constexpr const char* folderSharedWithAUser = "u::rw-,u:4343:rw-,g::r--,m::rw-,o::---";
// What open(O_CREAT, 0666) makes of that default ACL.
constexpr const char* newFileSharedWithAUser = "u::rw-,u:4343:rw-,g::r--,m::rw-,o::---";

const std::string longName = std::string(250 - 8, 'n') + ".svtnlib";

std::vector<Row> rows()
{
    using W = FileWriteError::Code;
    return {
        { "a link", "link.svtnlib", { { "link.svtnlib", "elsewhere/target.svtnlib" } }, "elsewhere/target.svtnlib", 0644, false, 0, W::NoError, true, 0644 },
        { "a chain of two links", "first.svtnlib", { { "first.svtnlib", "links/second.svtnlib" }, { "links/second.svtnlib", "../elsewhere/target.svtnlib" } }, "elsewhere/target.svtnlib", 0644, false, 0, W::NoError, true, 0644 },
        { "0600", "private.svtnlib", {}, "private.svtnlib", 0600, false, 0, W::NoError, true, 0600 },
        { "0640 in another group of the user", "grouped.svtnlib", {}, "grouped.svtnlib", 0640, true, 0, W::NoError, true, 0640 },
        { "a new file", "new.svtnlib", {}, "new.svtnlib", -1, false, 0, W::NoError, true, 0666 & ~rowsUmask },
        { "0444", "readonly.svtnlib", {}, "readonly.svtnlib", 0444, false, 0, W::DeleteFile, false, 0444 },
        { "a 250-character name", longName, {}, longName, 0644, false, 0, W::NoError, true, 0644 },
        { "a full disk", "full.svtnlib", {}, "full.svtnlib", 0644, false, oldBytes.size() + 2, W::WriteData, false, 0644 },
        { "an access ACL", "acl.svtnlib", {}, "acl.svtnlib", 0600, false, 0, W::NoError, true, 0660, privateFileSharedWithAUser, nullptr, privateFileSharedWithAUser },
        { "a new file in a folder with a default ACL", "inherits.svtnlib", {}, "inherits.svtnlib", -1, false, 0, W::NoError, true, 0660, nullptr, folderSharedWithAUser, newFileSharedWithAUser },
        { "0640 without an ACL in a folder with a default ACL", "older.svtnlib", {}, "older.svtnlib", 0640, false, 0, W::NoError, true, 0640, nullptr, folderSharedWithAUser, nullptr },
    };
}

std::string octal(mode_t mode)
{
    char text[8];
    std::snprintf(text, sizeof text, "%04o", (unsigned) (mode & 07777));
    return text;
}

// A row's outcome where the test folder's file system keeps no ACLs.
const std::string noAcls = "no ACLs";

// The access ACL as getfacl shows it on one line, short and with numeric ids; "none" for a file
// that has none beyond its mode (also where the file system keeps no ACLs).
std::string aclOf(const std::string& path)
{
    acl_t acl = ::acl_get_file(path.c_str(), ACL_TYPE_ACCESS);
    if (acl == nullptr)
        return errno == ENOTSUP ? "none" : "unreadable";
    std::string text = "none";
    if (::acl_equiv_mode(acl, nullptr) != 0)
        if (char* written = ::acl_to_any_text(acl, nullptr, ',', TEXT_ABBREVIATE | TEXT_NUMERIC_IDS))
        {
            text = written;
            ::acl_free(written);
        }
    ::acl_free(acl);
    return text;
}

// Sets an ACL given as setfacl takes it; 0 when it was set, else why not (ENOTSUP where the file
// system keeps no ACLs).
int setAcl(const std::string& path, acl_type_t type, const char* text)
{
    acl_t acl = ::acl_from_text(text);
    if (acl == nullptr)
        return EINVAL;
    const int failure = ::acl_set_file(path.c_str(), type, acl) == 0 ? 0 : errno;
    ::acl_free(acl);
    return failure;
}

// What a new file gets in the folder when a shell makes it (open with O_CREAT and 0666).
std::string madeByTheShell(const juce::File& folder)
{
    const auto path = folder.getChildFile("made by the shell").getFullPathName().toStdString();
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0666);
    if (fd < 0)
        return "the shell's file could not be made";
    ::close(fd);
    struct stat info
    {
    };
    ::stat(path.c_str(), &info);
    const auto made = octal(info.st_mode) + " " + aclOf(path);
    ::unlink(path.c_str());
    return made;
}

// What a user would see after the write, in one line that the expectation is written in too.
std::string describe(int code, bool linksKept, const std::string& bytes, mode_t mode, const std::string& group,
                     const std::string& acl, const std::vector<std::string>& strays)
{
    std::string line = "code " + std::to_string(code) + (linksKept ? ", links kept" : ", links changed") + ", bytes "
        + bytes + ", mode " + octal(mode) + ", group " + group + ", acl " + acl + ", others in the folder:";
    for (const auto& stray : strays)
        line += " " + stray;
    return line;
}

std::string expectedOutcome(const Row& row)
{
    // A new file is compared with the one a shell makes in the same folder, too.
    const std::string acl = std::string(row.aclAfter != nullptr ? row.aclAfter : "none")
        + (row.oldMode < 0 ? " as the shell's" : "");
    return describe(row.code, true, row.newBytesExpected ? "new" : "old", row.mode, row.sharedGroup ? "shared" : "own",
                    acl, {});
}

std::string contentsOf(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (! in)
        return "missing";
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return bytes == newBytes ? "new" : bytes == oldBytes ? "old"
                                                         : "other";
}

// Every file in the folder and below it (hidden ones and links included) that the row did not make.
std::vector<std::string> strays(const juce::File& folder, const Row& row)
{
    std::vector<std::string> names;
    for (const auto& child : folder.findChildFiles(juce::File::findFiles, true, "*", juce::File::FollowSymlinks::no))
    {
        const auto name = child.getRelativePathFrom(folder).toStdString();
        const bool made = name == row.file
            || std::any_of(row.links.begin(), row.links.end(), [&](const Link& link) { return link.path == name; });
        if (! made)
            names.push_back(name);
    }
    return names;
}

// Makes the row's files in its own folder, writes, and tells what became of them.
std::string runRow(const Row& row, const juce::File& folder, gid_t sharedGroup)
{
    if (! folder.createDirectory())
        return "the row's folder could not be made";
    const auto at = [&folder](const std::string& relative) {
        const auto file = folder.getChildFile(juce::String(relative));
        file.getParentDirectory().createDirectory();
        return file.getFullPathName().toStdString();
    };
    if (row.oldMode >= 0)
    {
        std::ofstream(at(row.file), std::ios::binary) << oldBytes;
        if (row.sharedGroup && ::chown(at(row.file).c_str(), (uid_t) -1, sharedGroup) != 0)
            return "the old file's group could not be set";
        ::chmod(at(row.file).c_str(), (mode_t) row.oldMode);
    }
    const auto rowsFolder = juce::File(at(row.file)).getParentDirectory().getFullPathName().toStdString();
    for (const auto& [acl, on, type] : { std::tuple(row.fileAcl, at(row.file), (acl_type_t) ACL_TYPE_ACCESS),
                                         std::tuple(row.folderAcl, rowsFolder, (acl_type_t) ACL_TYPE_DEFAULT) })
        if (const int failure = acl != nullptr ? setAcl(on, type, acl) : 0)
            return failure == ENOTSUP ? noAcls : "the ACL could not be set";
    for (const auto& link : row.links)
        if (::symlink(link.pointsTo.c_str(), at(link.path).c_str()) != 0)
            return "the link could not be made";

    int code = -1;
    {
        std::unique_ptr<svtn_test::ScopedFileSizeLimit> limit;
        if (row.sizeLimit > 0)
            limit = std::make_unique<svtn_test::ScopedFileSizeLimit>((rlim_t) row.sizeLimit);
        code = file::AtomicFileWriter::write(juce::File(at(row.written)), newBytes.data(), newBytes.size());
    }

    bool linksKept = true;
    for (const auto& link : row.links)
    {
        char pointsTo[PATH_MAX];
        const auto length = ::readlink(at(link.path).c_str(), pointsTo, sizeof pointsTo);
        linksKept = linksKept && length > 0 && std::string(pointsTo, (size_t) length) == link.pointsTo;
    }
    struct stat info
    {
    };
    ::lstat(at(row.file).c_str(), &info);
    const auto group = info.st_gid == sharedGroup ? std::string("shared")
        : info.st_gid == ::getegid()              ? std::string("own")
                                                  : std::to_string(info.st_gid);
    auto acl = aclOf(at(row.file));
    const auto found = strays(folder, row);
    if (row.oldMode < 0)
    {
        const auto shells = madeByTheShell(juce::File(at(row.file)).getParentDirectory());
        acl += shells == octal(info.st_mode) + " " + acl ? " as the shell's" : ", the shell's " + shells;
    }
    return describe(code, linksKept, contentsOf(at(row.file)), info.st_mode, group, acl, found);
}

// A group the user belongs to besides their own; 0 when there is none.
gid_t supplementaryGroupOfThisUser()
{
    gid_t groups[256];
    const int count = ::getgroups(256, groups);
    for (int i = 0; i < count; ++i)
        if (groups[i] != ::getegid() && groups[i] != 0)
            return groups[i];
    return 0;
}

// Runs the work as the ordinary user (with these supplementary groups) when the test runs as root,
// else as this user, in a child process; the report is what the work returned. False when the
// child could not become that user or did not finish.
bool reportAsTheUser(const std::vector<gid_t>& groups, std::string& report, const std::function<std::string()>& work)
{
    int pipe[2];
    if (::pipe(pipe) != 0)
        return false;
    const bool asRoot = ::geteuid() == 0;
    const auto outcome = svtn_test::runIsolated([&] {
        ::close(pipe[0]);
        if (asRoot)
        {
            if (::setgroups(groups.size(), groups.data()) != 0 || ::setgid(ordinaryUsersGroup) != 0 || ::setuid(ordinaryUser) != 0)
                return 1;
            if (::geteuid() != ordinaryUser || ::setuid(0) == 0)
                return 2;
        }
        const auto text = work();
        const bool sent = ::write(pipe[1], text.data(), text.size()) == (ssize_t) text.size();
        return sent ? 0 : 3;
    });
    ::close(pipe[1]);
    char chunk[4096];
    for (ssize_t got; (got = ::read(pipe[0], chunk, sizeof chunk)) > 0;)
        report.append(chunk, (size_t) got);
    ::close(pipe[0]);
    if (! (outcome.finished && outcome.result == 0))
        ADD_FAILURE() << "the ordinary user's process " << outcome.describe();
    return outcome.finished && outcome.result == 0;
}
} // namespace

TEST(AtomicFileWriter, KeepsLinksModesAndGroupsRefusesWhatTheUserMayNotWriteAndLeavesNoTemporaryFile)
{
    svtn_test::ScopedTempFolder temp;
    const auto base = temp.file("rows");
    ASSERT_TRUE(base.createDirectory());
    const bool asRoot = ::geteuid() == 0;
    if (asRoot)
    {
        ASSERT_EQ(::chmod(temp.get().getFullPathName().toRawUTF8(), 0711), 0);
        ASSERT_EQ(::chown(base.getFullPathName().toRawUTF8(), ordinaryUser, ordinaryUsersGroup), 0);
    }
    const gid_t sharedGroup = asRoot ? rootsChoiceOfSharedGroup : supplementaryGroupOfThisUser();
    const auto table = rows();

    std::string lines;
    ASSERT_TRUE(reportAsTheUser(asRoot ? std::vector<gid_t> { sharedGroup } : std::vector<gid_t> {}, lines, [&] {
        ::umask(rowsUmask);
        std::string report;
        for (size_t index = 0; index < table.size(); ++index)
        {
            const bool groupMissing = table[index].sharedGroup && sharedGroup == 0;
            report += (groupMissing ? "no other group" : runRow(table[index], base.getChildFile(juce::String(index)), sharedGroup)) + "\n";
        }
        return report;
    }));

    std::vector<std::string> outcomes;
    for (size_t start = 0, end; (end = lines.find('\n', start)) != std::string::npos; start = end + 1)
        outcomes.push_back(lines.substr(start, end - start));
    ASSERT_EQ(outcomes.size(), table.size());
    for (size_t index = 0; index < table.size(); ++index)
    {
        if (outcomes[index] == "no other group" && ! asRoot)
        {
            std::printf("row \"%s\" not run: this user belongs to no other group\n", table[index].name);
            continue;
        }
        if (outcomes[index] == noAcls)
        {
            std::printf("row \"%s\" not run: the test folder's file system keeps no ACLs\n", table[index].name);
            continue;
        }
        EXPECT_EQ(outcomes[index], expectedOutcome(table[index])) << table[index].name;
    }
}

// Only root may give a file to another user or to a group it is not in. A save by root (through
// sudo, say) leaves the file with the user and group it had; a save by its owner who is not in its
// group gives the group no more access than everyone else has.
TEST(AtomicFileWriter, OwnerKeptByRootAndAGroupThatCannotBeKeptGainsNothing)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root may give a file to another user or group";
    svtn_test::ScopedTempFolder temp;
    ASSERT_EQ(::chmod(temp.get().getFullPathName().toRawUTF8(), 0777), 0);
    const auto path = temp.file("theirs.svtnlib").getFullPathName().toStdString();
    const auto make = [&path](mode_t mode) {
        std::ofstream(path, std::ios::binary) << oldBytes;
        return ::chown(path.c_str(), ordinaryUser, rootsChoiceOfSharedGroup) == 0 && ::chmod(path.c_str(), mode) == 0;
    };
    const auto after = [&path] {
        struct stat info
        {
        };
        ::stat(path.c_str(), &info);
        return std::to_string(info.st_uid) + ":" + std::to_string(info.st_gid) + " " + octal(info.st_mode) + " "
            + contentsOf(path);
    };
    const auto write = [&path] { return file::AtomicFileWriter::write(juce::File(path), newBytes.data(), newBytes.size()); };

    ASSERT_TRUE(make(0640));
    ASSERT_EQ(write(), FileWriteError::NoError);
    const auto user = std::to_string(ordinaryUser) + ":";
    EXPECT_EQ(after(), user + std::to_string(rootsChoiceOfSharedGroup) + " 0640 new") << "saved by root";

    const auto saveAsOwner = [&] {
        const auto outcome = svtn_test::runIsolated([&] {
            if (::setgroups(0, nullptr) != 0 || ::setgid(ordinaryUsersGroup) != 0 || ::setuid(ordinaryUser) != 0)
                return 1;
            return write() == FileWriteError::NoError ? 0 : 2;
        });
        return outcome.finished && outcome.result == 0;
    };
    ASSERT_TRUE(make(0664));
    ASSERT_TRUE(saveAsOwner());
    EXPECT_EQ(after(), user + std::to_string(ordinaryUsersGroup) + " 0644 new") << "saved by its owner, who is not in its group";

    // With an access ACL the group's own entry is cut to everyone else's; the mask and the other
    // user's entry stay.
    ASSERT_TRUE(make(0664));
    const int failure = setAcl(path, ACL_TYPE_ACCESS, "u::rw-,u:4344:rw-,g::rw-,m::rw-,o::r--");
    if (failure == ENOTSUP)
    {
        std::printf("the ACL case not run: the test folder's file system keeps no ACLs\n");
        return;
    }
    ASSERT_EQ(failure, 0) << "the ACL could not be set";
    ASSERT_TRUE(saveAsOwner());
    EXPECT_EQ(after() + " " + aclOf(path), user + std::to_string(ordinaryUsersGroup) + " 0664 new u::rw-,u:4344:rw-,g::r--,m::rw-,o::r--")
        << "saved by its owner, who is not in its group";
}

// The user's library lies in a folder their group shares (setgid, as project folders are).
// Another user of the group may move it away and put a file of their own at its name, open to
// everyone or to a third user by its ACL: the user's save replaces that file, but takes none of
// its access; the library gets what a new file gets there (the user's umask or the folder's
// default ACL), as a file the shell makes. The user's own file keeps its mode as ever.
TEST(AtomicFileWriter, ASaveOverAnotherUsersFileTakesNoAccessFromIt)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root may give a file to another user";
    constexpr uid_t theOtherUser = 65533;
    struct OverRow
    {
        const char* name;
        uid_t owner;
        mode_t oldMode;
        const char* fileAcl;   // the old file's access ACL; none when null
        const char* folderAcl; // the folder's default ACL; none when null
        const char* expected;  // mode and ACL after the save; "as the shell's" for those of a new file
    };
    const OverRow table[] = {
        { "the user's own draft, shared with the group", ordinaryUser, 0640, nullptr, nullptr, "0640 none" },
        { "another user's file open to everyone", theOtherUser, 0666, nullptr, nullptr, "as the shell's" },
        { "another user's file shared by its ACL", theOtherUser, 0666, "u::rw-,u:4344:rw-,g::rw-,m::rw-,o::rw-", nullptr, "as the shell's" },
        { "another user's file in a folder with a default ACL", theOtherUser, 0666, nullptr, folderSharedWithAUser, "as the shell's" },
    };

    svtn_test::ScopedTempFolder temp;
    ASSERT_EQ(::chmod(temp.get().getFullPathName().toRawUTF8(), 0711), 0);
    std::vector<std::string> paths;
    for (const auto& row : table)
    {
        const auto folder = temp.file(juce::String(paths.size())).getFullPathName().toStdString();
        paths.push_back(folder + "/draft.svtnlib");
        ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
        ASSERT_EQ(::chown(folder.c_str(), 0, rootsChoiceOfSharedGroup), 0);
        ASSERT_EQ(::chmod(folder.c_str(), 02775), 0);
        std::ofstream(paths.back(), std::ios::binary) << oldBytes;
        ASSERT_EQ(::chown(paths.back().c_str(), row.owner, rootsChoiceOfSharedGroup), 0);
        ASSERT_EQ(::chmod(paths.back().c_str(), row.oldMode), 0);
        for (const auto& [acl, on, type] : { std::tuple(row.fileAcl, paths.back(), (acl_type_t) ACL_TYPE_ACCESS),
                                             std::tuple(row.folderAcl, folder, (acl_type_t) ACL_TYPE_DEFAULT) })
            if (const int failure = acl != nullptr ? setAcl(on, type, acl) : 0)
            {
                if (failure == ENOTSUP)
                    GTEST_SKIP() << "the test folder's file system keeps no ACLs";
                FAIL() << "the ACL could not be set for " << row.name;
            }
    }

    std::string lines;
    ASSERT_TRUE(reportAsTheUser({ rootsChoiceOfSharedGroup }, lines, [&] {
        // A user who keeps new files private.
        ::umask(077);
        std::string report;
        for (const auto& path : paths)
        {
            const int code = file::AtomicFileWriter::write(juce::File(path), newBytes.data(), newBytes.size());
            struct stat info
            {
            };
            ::lstat(path.c_str(), &info);
            const auto modeAndAcl = octal(info.st_mode) + " " + aclOf(path);
            const auto shells = madeByTheShell(juce::File(path).getParentDirectory());
            report += "code " + std::to_string(code) + ", bytes " + contentsOf(path) + ", owner "
                + (info.st_uid == ordinaryUser ? "the user" : std::to_string(info.st_uid)) + ", "
                + (modeAndAcl == shells ? "as the shell's" : modeAndAcl) + " (the shell's " + shells + ")\n";
        }
        return report;
    }));
    for (const auto& row : table)
    {
        const auto end = lines.find('\n');
        ASSERT_NE(end, std::string::npos) << "no outcome for " << row.name;
        const auto line = lines.substr(0, end);
        lines.erase(0, end + 1);
        const auto shells = line.substr(line.find(" (the shell's"));
        EXPECT_EQ(line, std::string("code 0, bytes new, owner the user, ") + row.expected + shells) << row.name;
    }
}

namespace
{
// Another user on the machine, who plants links where the user will save.
constexpr uid_t anotherUser = 65533;

// What does the writing in a row of the link table.
enum class Writer
{
    save,        // a save (the writer itself)
    presetIndex, // the preset folder's index, written by the preset folder
    presetCopy,  // an installed copy of a preset library, placed by the preset folder
};

struct PlantedLink
{
    std::string path;     // from the row's root
    std::string pointsTo; // from the row's root (made absolute), or "->" and the next link's index
    uid_t owner;
};

struct LinkRow
{
    const char* name;
    Writer writer;
    std::vector<PlantedLink> links; // the first is the name written to
    bool targetExists;              // the file at the end of the chain, home/target
    bool followed;
};

// The row's folders: the user's own home, a folder like /tmp (root's, sticky and writable by
// everyone), another user's sticky shared folder, a shared folder without the sticky bit, and a
// preset folder that is sticky and shared (where the preferences live in such a folder).
constexpr const char* presetFolderName = "prefs/Preset Data";

std::vector<LinkRow> linkRows()
{
    const auto link = [](std::string path, std::string to, uid_t owner) { return PlantedLink { std::move(path), std::move(to), owner }; };
    const std::string target = "home/target.svtnlib";
    const std::string indexName = std::string(presetFolderName) + "/" + x52718_file::PresetFileManager::indexFileName;
    const std::string copyName = std::string(presetFolderName) + "/VELK_sorvatone_FactoryPreset.isvtnpreset";
    return {
        { "another user's link in a sticky shared folder, to an existing file", Writer::save, { link("tmp/a.svtnlib", target, anotherUser) }, true, false },
        { "another user's link in a sticky shared folder, to a missing file", Writer::save, { link("tmp/a.svtnlib", target, anotherUser) }, false, false },
        { "the user's own link in a sticky shared folder", Writer::save, { link("tmp/a.svtnlib", target, ordinaryUser) }, true, true },
        { "the user's own link in a sticky shared folder, to a missing file", Writer::save, { link("tmp/a.svtnlib", target, ordinaryUser) }, false, true },
        { "the folder owner's link in a sticky shared folder", Writer::save, { link("tmp/a.svtnlib", target, 0) }, true, true },
        { "another user's link in their own sticky shared folder", Writer::save, { link("theirs/a.svtnlib", target, anotherUser) }, true, true },
        { "another user's link in a shared folder that is not sticky", Writer::save, { link("open/a.svtnlib", target, anotherUser) }, true, true },
        { "a link in the user's own folder", Writer::save, { link("home/a.svtnlib", "target.svtnlib", ordinaryUser) }, true, true },
        { "another user's link in the user's own folder", Writer::save, { link("home/a.svtnlib", "target.svtnlib", anotherUser) }, true, true },
        { "the user's own link to another user's link, both in a sticky shared folder", Writer::save,
          { link("tmp/a.svtnlib", "->1", ordinaryUser), link("tmp/b.svtnlib", target, anotherUser) }, true, false },
        { "another user's link to the user's own link, both in a sticky shared folder", Writer::save,
          { link("tmp/a.svtnlib", "->1", anotherUser), link("tmp/b.svtnlib", target, ordinaryUser) }, true, false },
        { "the preset index: another user's link in a sticky shared preset folder", Writer::presetIndex, { link(indexName, target, anotherUser) }, true, false },
        { "the preset index: another user's link there, to a missing file", Writer::presetIndex, { link(indexName, target, anotherUser) }, false, false },
        { "the preset index: the user's own link there", Writer::presetIndex, { link(indexName, target, ordinaryUser) }, true, true },
        { "an installed copy: another user's link at its name in a sticky shared preset folder", Writer::presetCopy, { link(copyName, target, anotherUser) }, true, false },
        { "an installed copy: another user's link there, to a missing file", Writer::presetCopy, { link(copyName, target, anotherUser) }, false, false },
        { "an installed copy: the user's own link there", Writer::presetCopy, { link(copyName, target, ordinaryUser) }, true, true },
    };
}

// What the old file at the end of the chain holds: an index the preset folder reads whole, for
// the rows that write the index.
std::string oldBytesOf(const LinkRow& row)
{
    return row.writer == Writer::presetIndex ? "<sorvatone_PresetInformation/>" : oldBytes;
}

std::string bytesAt(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (! in)
        return "<missing>";
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The row's folders and files, made as root: each link belongs to the user the row names.
bool plantRow(const LinkRow& row, const std::string& root)
{
    struct Folder
    {
        std::string path;
        mode_t mode;
        uid_t owner;
    };
    const Folder folders[] = { { "home", 0755, ordinaryUser },   { "tmp", 01777, 0 }, { "theirs", 01777, anotherUser },
                               { "open", 0777, 0 },              { "prefs", 0755, ordinaryUser },
                               { presetFolderName, 01777, 0 } };
    for (const auto& folder : folders)
    {
        const auto path = root + "/" + folder.path;
        if (::mkdir(path.c_str(), 0700) != 0 || ::chmod(path.c_str(), folder.mode) != 0
            || ::chown(path.c_str(), folder.owner, folder.owner == ordinaryUser ? ordinaryUsersGroup : folder.owner) != 0)
            return false;
    }
    const auto target = root + "/home/target.svtnlib";
    if (row.targetExists)
    {
        std::ofstream(target, std::ios::binary) << oldBytesOf(row);
        if (::chown(target.c_str(), ordinaryUser, ordinaryUsersGroup) != 0)
            return false;
    }
    for (const auto& link : row.links)
    {
        const auto to = link.pointsTo.rfind("->", 0) == 0 ? root + "/" + row.links[std::stoul(link.pointsTo.substr(2))].path
                      : link.pointsTo.find('/') != std::string::npos ? root + "/" + link.pointsTo
                                                                      : link.pointsTo;
        const auto at = root + "/" + link.path;
        if (::symlink(to.c_str(), at.c_str()) != 0 || ::lchown(at.c_str(), link.owner, link.owner) != 0)
            return false;
    }
    return true;
}

// The row's write, as the user; whether it reports success.
bool writeRow(const LinkRow& row, const std::string& root)
{
    if (row.writer == Writer::save)
        return file::AtomicFileWriter::write(juce::File(root + "/" + row.links.front().path), newBytes.data(), newBytes.size())
            == FileWriteError::NoError;

    using x52718_file::PresetFileManager;
    PresetFileManager::locatePreferencesFile = [root] { return juce::File(root + "/prefs/PreferencesData.xml"); };
    delete PresetFileManager::getInstanceWithoutCreating();
    auto* manager = PresetFileManager::getInstance();
    bool written = false;
    if (row.writer == Writer::presetIndex)
        written = manager->saveIndex();
    else
    {
        const auto source = juce::File(root + "/home/source.svtnpreset");
        written = file::AtomicFileWriter::write(source, x52718_file::FactoryPresetData::getData(), x52718_file::FactoryPresetData::getSize())
                == FileWriteError::NoError
            && manager->installPresetFile(source);
        source.deleteFile();
    }
    delete manager;
    return written;
}

// What became of the row's write: whether it reported success, what the file at the end of the
// chain holds, whether the links are as they were, and what else appeared in the user's home.
std::string linkRowOutcome(const LinkRow& row, const std::string& root, bool written)
{
    const auto target = root + "/home/target.svtnlib";
    const auto now = bytesAt(target);
    std::string line = std::string(written ? "written" : "refused") + ", target "
        + (now == "<missing>" ? "missing" : now == oldBytesOf(row) ? "old" : "replaced");
    bool linksKept = true;
    for (const auto& link : row.links)
    {
        struct stat info
        {
        };
        linksKept = linksKept && ::lstat((root + "/" + link.path).c_str(), &info) == 0 && S_ISLNK(info.st_mode) && info.st_uid == link.owner;
    }
    line += linksKept ? ", links kept" : ", links changed";
    for (const auto& child : juce::File(root + "/home").findChildFiles(juce::File::findFilesAndDirectories, false, "*", juce::File::FollowSymlinks::no))
        if (child.getFullPathName().toStdString() != target && ! child.isSymbolicLink())
            line += ", also " + child.getFileName().toStdString();
    return line;
}

std::string expectedLinkOutcome(const LinkRow& row)
{
    const auto target = row.followed ? "replaced" : row.targetExists ? "old" : "missing";
    return std::string(row.followed ? "written" : "refused") + ", target " + target + ", links kept";
}
} // namespace

// The kernel follows a link in a sticky folder that everyone may write (such as /tmp) only when the
// link belongs to the one who follows it or to the folder's owner, so that nobody can plant a link
// there that makes another user's program write that user's files. A save resolves links itself,
// and keeps that rule whatever the system's setting: another user's link there is refused with
// nothing written or made anywhere, for a save and for the preset folder's own writes alike; the
// user's own links, and links elsewhere, are written through.
TEST(AtomicFileWriter, FollowsALinkOnlyWhereTheKernelWould)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root may plant another user's link";
    svtn_test::ScopedTempFolder temp;
    ASSERT_EQ(::chmod(temp.get().getFullPathName().toRawUTF8(), 0711), 0);
    const auto table = linkRows();
    std::vector<std::string> roots;
    for (size_t index = 0; index < table.size(); ++index)
    {
        roots.push_back(temp.file(juce::String(index)).getFullPathName().toStdString());
        ASSERT_EQ(::mkdir(roots.back().c_str(), 0755), 0);
        ASSERT_TRUE(plantRow(table[index], roots.back())) << table[index].name;
    }

    std::string lines;
    ASSERT_TRUE(reportAsTheUser({}, lines, [&] {
        std::string report;
        for (size_t index = 0; index < table.size(); ++index)
            report += linkRowOutcome(table[index], roots[index], writeRow(table[index], roots[index])) + "\n";
        return report;
    }));
    for (size_t index = 0; index < table.size(); ++index)
    {
        const auto end = lines.find('\n');
        ASSERT_NE(end, std::string::npos) << "no outcome for " << table[index].name;
        EXPECT_EQ(lines.substr(0, end), expectedLinkOutcome(table[index])) << table[index].name;
        lines.erase(0, end + 1);
    }
    // No temporary file is left anywhere.
    for (const auto& file : temp.get().findChildFiles(juce::File::findFiles, true, ".svtn*", juce::File::FollowSymlinks::no))
        ADD_FAILURE() << "left behind: " << file.getFullPathName();
}
