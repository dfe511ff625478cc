#include "app/ApplicationUndoManager.h"
#include "app/DataChangeBroadcaster.h"
#include "app/PreferencesData.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace
{
std::string deletionOrder;

// Stands for the singletons whose destructors store state into the preferences (window
// geometry and the like).
struct GeometryKeeper : Singleton<GeometryKeeper>, juce::DeletedAtShutdown
{
    ~GeometryKeeper() override
    {
        deletionOrder += "G";
        x52718_preferences::PreferencesData::getInstance()->setInt("MainWindowWidth", 840);
    }
};

struct EarlySingleton : Singleton<EarlySingleton>, juce::DeletedAtShutdown
{
    ~EarlySingleton() override { deletionOrder += "E"; }
};

// Runs the framework's shutdown deletion the way the application's end does; returns a
// description of what went wrong, empty when everything held.
std::string runShutdownScenario()
{
    x52718_preferences::PreferencesData::getInstance();
    EarlySingleton::getInstance();
    // The broadcaster registers for deletion before it creates the undo manager it listens to,
    // so the undo manager is deleted first; the broadcaster must not touch it afterwards.
    data::DataChangeBroadcaster::getInstance();
    GeometryKeeper::getInstance();

    juce::DeletedAtShutdown::deleteAll();

    std::string problems;
    if (deletionOrder != "GE")
        problems += "deletion order " + deletionOrder + "; ";
    if (GeometryKeeper::getInstanceWithoutCreating() != nullptr
        || EarlySingleton::getInstanceWithoutCreating() != nullptr
        || data::DataChangeBroadcaster::getInstanceWithoutCreating() != nullptr
        || application::ApplicationUndoManager::getInstanceWithoutCreating() != nullptr
        || x52718_preferences::PreferencesData::getInstanceWithoutCreating() != nullptr)
        problems += "an instance pointer survived; ";

    // The store was created first, so it was deleted last and its file holds what the later
    // singletons stored while they were deleted.
    const auto text = x52718_preferences::PreferencesData::getPreferencesFile().loadFileAsString();
    if (! text.contains("<MainWindowWidth Value=\"840\"/>"))
        problems += "preferences file lacks the value stored at shutdown: " + text.toStdString();
    return problems;
}
} // namespace

TEST(ShutdownOrder, SingletonsAreDeletedNewestFirstAndThePreferencesWrittenLast)
{
    // The shutdown deletion deletes every framework object too, so it runs in a child process.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            const auto problems = runShutdownScenario();
            std::fprintf(stderr, "%s\n", problems.empty() ? "shutdown ok" : problems.c_str());
            std::fflush(stderr);
            std::_Exit(problems.empty() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "shutdown ok");
}
