#include "tests/support/FrameworkAssertions.h"
#include "tests/support/OwnHome.h"
#include "tests/support/TestGuards.h"

#include <juce_events/juce_events.h>

#include <gtest/gtest.h>

// The main of the programs that test the model. It touches no window system, so they run
// without an X server.
int main(int argc, char** argv)
{
    svtn_test::OwnHome home;
    if (! home.made())
        return 2;

    int result = 0;
    {
        // The message loop (posted calls, objects deleted at shutdown) without the window system.
        juce::MessageManager::getInstance();
        svtn_test::installFrameworkAssertionLog();
        ::testing::InitGoogleTest(&argc, argv);
        // No test waits for ever: see TestGuards.
        ::testing::UnitTest::GetInstance()->listeners().Append(new svtn_test::TestGuards([&home] { home.remove(); }));
        result = RUN_ALL_TESTS();
        juce::DeletedAtShutdown::deleteAll();
        svtn_test::removeFrameworkAssertionLog();
        juce::MessageManager::deleteInstance();
    }
    return result;
}
