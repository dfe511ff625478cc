/*
 * Filters the framework's log. A mutex-guarded list holds source file names whose assertion
 * messages are dropped, and every other message goes to standard error.
 * ExpectedFrameworkAssertions adds names for its scope and puts the old list back when it ends.
 */
#include "tests/support/FrameworkAssertions.h"

#include <juce_core/juce_core.h>

#include <iostream>
#include <mutex>

namespace svtn_test
{
namespace
{
std::mutex expectedLock;
std::vector<std::string> expectedSources;

constexpr const char* assertionPrefix = "JUCE Assertion failure in ";

bool isExpected(const juce::String& message)
{
    // From "JUCE Assertion failure in Foo.cpp:12" this takes "Foo.cpp", which must equal a listed
    // name exactly.
    const auto place = message.fromFirstOccurrenceOf(assertionPrefix, false, false).upToLastOccurrenceOf(":", false, false);
    const std::lock_guard<std::mutex> lock(expectedLock);
    for (const auto& source : expectedSources)
        if (place == juce::String(source))
            return true;
    return false;
}

// Assertions may fail on any thread; each message is written whole.
class AssertionLog : public juce::Logger
{
    void logMessage(const juce::String& message) override
    {
        if (message.startsWith(assertionPrefix) && isExpected(message))
            return;
        std::cerr << message << std::endl;
    }
};

std::unique_ptr<AssertionLog> log;
} // namespace

ExpectedFrameworkAssertions::ExpectedFrameworkAssertions(std::initializer_list<const char*> sourceFileNames)
{
    const std::lock_guard<std::mutex> lock(expectedLock);
    // Keeping the old list and restoring it whole undoes nested scopes in reverse order.
    previous = expectedSources;
    expectedSources.insert(expectedSources.end(), sourceFileNames.begin(), sourceFileNames.end());
}

ExpectedFrameworkAssertions::~ExpectedFrameworkAssertions()
{
    const std::lock_guard<std::mutex> lock(expectedLock);
    expectedSources = previous;
}

void installFrameworkAssertionLog()
{
    log = std::make_unique<AssertionLog>();
    // The logger exists before it is made current; removal unsets it before freeing it.
    juce::Logger::setCurrentLogger(log.get());
}

void removeFrameworkAssertionLog()
{
    juce::Logger::setCurrentLogger(nullptr);
    log.reset();
}
} // namespace svtn_test
