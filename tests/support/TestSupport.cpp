#include "tests/support/TestSupport.h"

#include "base/Utf8Text.h"

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <memory>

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

bool deliverPendingMessages()
{
    auto delivered = std::make_shared<std::atomic<bool>>(false);
    juce::MessageManager::callAsync([delivered] { *delivered = true; });
    return runMessageLoopUntil([delivered] { return delivered->load(); }, 10000);
}

namespace
{
// mkdtemp picks and creates the name in one step, so test processes running side by side
// never share (and delete) one another's folder. Named without links (a TMPDIR that is a link),
// as the application names a file it was given in the folder.
juce::File makeUniqueFolder()
{
    auto pattern = juce::File::getSpecialLocation(juce::File::tempDirectory)
                       .getChildFile("svtn-test-XXXXXX").getFullPathName().toStdString();
    if (mkdtemp(pattern.data()) == nullptr)
        return {};
    const std::unique_ptr<char, void (*)(void*)> real(::realpath(pattern.c_str(), nullptr), std::free);
    juce::String name(pattern);
    if (real != nullptr)
        data::utf8::decode(real.get(), std::strlen(real.get()), name);
    return juce::File(name);
}
} // namespace

ScopedTempFolder::ScopedTempFolder() : folder(makeUniqueFolder()) {}

ScopedTempFolder::~ScopedTempFolder() { folder.deleteRecursively(); }

namespace
{
juce::String clipboardLockName()
{
    // One lock per display; the name holds only characters that are safe in a file name.
    const auto display = juce::SystemStats::getEnvironmentVariable("DISPLAY", "none");
    return "svtn-tests-clipboard-" + display.retainCharacters("0123456789abcdefghijklmnopqrstuvwxyz.");
}
} // namespace

DesktopClipboardLock::DesktopClipboardLock() : lock(clipboardLockName())
{
    held = lock.enter(60000);
}

DesktopClipboardLock::~DesktopClipboardLock()
{
    if (held)
        lock.exit();
}

juce::File fixturesFolder()
{
#ifdef SVTN_TEST_SOURCE_DIR
    return juce::File(SVTN_TEST_SOURCE_DIR).getChildFile("fixtures");
#else
    return juce::File::getCurrentWorkingDirectory().getChildFile("tests/fixtures");
#endif
}

juce::StringArray standInCommand(const juce::String& script, const juce::StringArray& arguments)
{
    juce::StringArray command { juce::File("/usr/bin/python3").existsAsFile() ? "/usr/bin/python3" : "python3",
                                fixturesFolder().getSiblingFile("scripts").getChildFile(script).getFullPathName() };
    command.addArray(arguments);
    return command;
}
} // namespace svtn_test
