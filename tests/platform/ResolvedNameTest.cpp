#include "platform/ResolvedName.h"
#include "base/Utf8Text.h"
#include "tests/support/IsolatedRun.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fcntl.h>
#include <grp.h>
#include <memory>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
constexpr uid_t ordinaryUser = 65534;
constexpr gid_t ordinaryUsersGroup = 65534;

// A folder with links in it, as a user's home has: W/link -> real/inner, a link to a folder with
// a Latin-1 name, a link that leads to itself, a link as a file's own name, and a folder nobody
// but root may search. Its Latin-1 entries go before the temporary folder's removal lists them.
class ResolvedNameTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const std::unique_ptr<char, void (*)(void*)> real(::realpath(temp.get().getFullPathName().toRawUTF8(), nullptr), std::free);
        ASSERT_NE(real, nullptr);
        base = real.get();
        work = base + "/W";
        for (const auto* folder : { "/W", "/W/real", "/W/real/inner", "/W/locked", "/W/locked/inner" })
            ASSERT_EQ(::mkdir((base + folder).c_str(), 0755), 0) << folder;
        ASSERT_EQ(::mkdir(latin1Folder().c_str(), 0755), 0);
        const std::pair<const char*, const char*> links[] = { { "link", "real/inner" }, { "latin", "caf\xe9" }, { "loop", "loop" }, { "named.svtnlib", "real/x.svtnlib" } };
        for (const auto& [link, target] : links)
            ASSERT_EQ(::symlink(target, (work + "/" + link).c_str()), 0) << link;
        for (const auto* file : { "/x.svtnlib", "/real/x.svtnlib", "/real/inner/x.svtnlib" })
            ASSERT_TRUE(juce::File(work + file).replaceWithText("x")) << file;
        ASSERT_EQ(::chmod((work + "/locked").c_str(), 0700), 0);
        ASSERT_EQ(::chmod(base.c_str(), 0755), 0);
    }

    void TearDown() override
    {
        ::unlink((work + "/latin").c_str());
        ::rmdir(latin1Folder().c_str());
    }

    std::string latin1Folder() const { return work + "/caf\xe9"; }

    svtn_test::ScopedTempFolder temp;
    std::string base, work;
};

TEST_F(ResolvedNameTest, TheFolderPartIsTakenAsTheSystemTakesItAndTheLastComponentAsGiven)
{
    struct Row
    {
        std::string given;
        std::string file;  // the file's name, or empty for none
        std::string shown; // the name shown where there is no file
    };
    const Row rows[] = {
        // ".." after a link goes up from where the link leads.
        { work + "/link/../x.svtnlib", work + "/real/x.svtnlib", {} },
        // An empty component is no folder to go up from.
        { work + "/real/inner//../x.svtnlib", work + "/real/x.svtnlib", {} },
        // Above the root is the root, and the name stays absolute.
        { "/../.." + work + "/real/x.svtnlib", work + "/real/x.svtnlib", {} },
        { work + "/./real/./x.svtnlib", work + "/real/x.svtnlib", {} },
        { work + "/link/x.svtnlib", work + "/real/inner/x.svtnlib", {} },
        { work + "/real/x.svtnlib//", work + "/real/x.svtnlib", {} },
        // A link as the last component is the file itself, and a name of no file yet is a name.
        { work + "/named.svtnlib", work + "/named.svtnlib", {} },
        { work + "/link/../new.svtnlib", work + "/real/new.svtnlib", {} },
        { "/x.svtnlib", "/x.svtnlib", {} },
        // UTF-8 once resolved.
        { work + "/caf\xe9/../x.svtnlib", work + "/x.svtnlib", {} },
        // No folder there: named as given.
        { work + "/missing/../x.svtnlib", {}, work + "/missing/../x.svtnlib" },
        { work + "/x.svtnlib/../x.svtnlib", {}, work + "/x.svtnlib/../x.svtnlib" },
        { work + "/loop/../x.svtnlib", {}, work + "/loop/../x.svtnlib" },
        { work + "/" + std::string(5000, 'n') + "/../x.svtnlib", {}, work + "/" + std::string(5000, 'n') + "/../x.svtnlib" },
        // A folder that is not UTF-8 text once reached, through a link or by its own name.
        { work + "/latin/x.svtnlib", {}, work + "/caf\\xE9/x.svtnlib" },
        { work + "/latin/../latin/x.svtnlib", {}, work + "/caf\\xE9/x.svtnlib" },
        { work + "/real/caf\xe9.svtnlib", {}, work + "/real/caf\\xE9.svtnlib" },
        // Relative, a zero byte, the folder itself.
        { "W/x.svtnlib", {}, "W/x.svtnlib" },
        { work + std::string("/x.svtnlib\0.txt", 15), {}, work + "/x.svtnlib\\x00.txt" },
        { work + "/real/..", {}, work + "/real/.." },
        { "/", {}, "/" },
        { "", {}, "" },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(data::utf8::readable(row.given.data(), row.given.size()));
        const auto resolved = platform::resolveName(row.given);
        if (row.file.empty())
        {
            EXPECT_FALSE(resolved.file.has_value());
            EXPECT_EQ(resolved.shown, juce::String::fromUTF8(row.shown.data(), (int) row.shown.size()));
            continue;
        }
        ASSERT_TRUE(resolved.file.has_value()) << resolved.shown;
        EXPECT_EQ(resolved.file->getFullPathName().toStdString(), row.file);
        EXPECT_EQ(resolved.shown, juce::String::fromUTF8(row.file.data(), (int) row.file.size()));
    }
}

// A folder named from outside (XDG_CONFIG_HOME and the other folder variables, a folder typed
// into the own chooser) need not be there yet: up to its last ".." it is taken as the kernel
// reaches it, and what follows is joined as text, as mkdir -p would make it.
TEST_F(ResolvedNameTest, AFolderNameGoesUpFromWhereTheLinksLeadAndMayNameAFolderNotYetThere)
{
    struct Row
    {
        std::string given;
        std::optional<std::string> folder;
    };
    const Row rows[] = {
        { work + "/link/../cfg", work + "/real/cfg" },
        { work + "/link/../cfg/new/deeper", work + "/real/cfg/new/deeper" },
        { work + "/link/..", work + "/real" },
        { work + "/link/../", work + "/real" },
        { work + "/real/inner//../cfg", work + "/real/cfg" },
        // No "..": the text means what the kernel means, links kept and folders not yet there.
        { work + "/link/cfg", work + "/link/cfg" },
        { work + "/missing/cfg", work + "/missing/cfg" },
        { "/", "/" },
        // Through a folder whose name is not UTF-8 to one whose name is.
        { work + "/latin/../../W/cfg", work + "/cfg" },
        // A ".." that leads from no folder, or a name that is not UTF-8.
        { work + "/missing/../cfg", std::nullopt },
        { work + "/loop/../cfg", std::nullopt },
        { work + "/latin/sub/../cfg", std::nullopt },
        { work + "/caf\xe9/cfg", std::nullopt },
        // Relative, empty, a zero byte.
        { "W/cfg", std::nullopt },
        { "", std::nullopt },
        { work + std::string("/cfg\0/..", 8), std::nullopt },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(data::utf8::readable(row.given.data(), row.given.size()));
        const auto folder = platform::resolveFolderName(row.given);
        ASSERT_EQ(folder.has_value(), row.folder.has_value());
        if (folder)
        {
            EXPECT_EQ(folder->getFullPathName().toStdString(), *row.folder);
        }
    }
}

// A relative name, as a chooser answers or the user types into the own chooser, is in the folder
// the chooser shows, taken as the system takes it from there.
TEST_F(ResolvedNameTest, ARelativeNameIsInTheFolderGivenAndGoesUpFromWhereItsLinksLead)
{
    const juce::File folder { juce::String(work) };
    EXPECT_EQ(platform::resolveNameIn(folder, "link/../x.svtnlib").file, juce::File(juce::String(work + "/real/x.svtnlib")));
    EXPECT_EQ(platform::resolveNameIn(juce::File(juce::String(work + "/link")), "../x.svtnlib").file,
              juce::File(juce::String(work + "/real/x.svtnlib")));
    EXPECT_EQ(platform::resolveNameIn(folder, work + "/link/../y.svtnlib").file, juce::File(juce::String(work + "/real/y.svtnlib")));
    EXPECT_FALSE(platform::resolveNameIn(folder, "missing/../x.svtnlib").file.has_value());
    EXPECT_FALSE(platform::resolveNameIn(juce::File(), "x.svtnlib").file.has_value());
}

// A folder the user may not search is walked by no name, ".." after it included, which a
// resolution of the text alone would take as the folder before it. As root, the rows run as an
// ordinary user.
TEST_F(ResolvedNameTest, AFolderTheUserMayNotSearchLeadsNowhere)
{
    const bool asRoot = ::geteuid() == 0;
    if (! asRoot)
    {
        ASSERT_EQ(::chmod((work + "/locked").c_str(), 0), 0);
    }
    const std::string rows[] = { work + "/locked/../x.svtnlib", work + "/locked/inner/../x.svtnlib", work + "/locked/inner/x.svtnlib" };
    const auto outcome = svtn_test::runIsolated([&] {
        if (asRoot && (::setgroups(0, nullptr) != 0 || ::setgid(ordinaryUsersGroup) != 0 || ::setuid(ordinaryUser) != 0))
            return 100;
        int row = 0;
        for (const auto& given : rows)
        {
            ++row;
            const auto resolved = platform::resolveName(given);
            if (resolved.file || resolved.shown != juce::String(given))
                return row;
        }
        return 0;
    });
    if (! asRoot)
        ::chmod((work + "/locked").c_str(), 0700);
    ASSERT_TRUE(outcome.finished) << outcome.describe();
    EXPECT_EQ(outcome.result, 0) << "the row that found a file (100: could not become an ordinary user)";
    // The owner may search it.
    ASSERT_TRUE(platform::resolveName(work + "/locked/../x.svtnlib").file.has_value());
}
} // namespace
