#include "tests/support/TestSupport.h"

namespace svtn_test
{
bool runMessageLoopUntil(const std::function<bool()>& condition, int timeoutMs)
{
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;
    while (! condition())
    {
        if (juce::Time::getMillisecondCounter() >= end)
            return condition();
        juce::MessageManager::getInstance()->runDispatchLoopUntil(5);
    }
    return true;
}

ScopedTempFolder::ScopedTempFolder()
    : folder(juce::File::getSpecialLocation(juce::File::tempDirectory)
                 .getNonexistentChildFile("svtn-test", "", false))
{
    folder.createDirectory();
}

ScopedTempFolder::~ScopedTempFolder() { folder.deleteRecursively(); }

juce::File fixturesFolder()
{
#ifdef SVTN_TEST_SOURCE_DIR
    return juce::File(SVTN_TEST_SOURCE_DIR).getChildFile("fixtures");
#else
    return juce::File::getCurrentWorkingDirectory().getChildFile("tests/fixtures");
#endif
}
} // namespace svtn_test
