#pragma once

#include <initializer_list>
#include <string>
#include <vector>

namespace svtn_test
{
// Where the framework's assertions are compiled in (a Debug build), each failed assertion is
// printed as "JUCE Assertion failure in FILE:LINE", which fails the test that printed it. A few
// tests drive the framework into an assertion on purpose: a command that by design reports
// itself enabled and then declines, or text that another program put on the desktop clipboard.
// Such a test names the framework's source files whose assertions it expects, for its own scope;
// those are counted instead of printed.
class ExpectedFrameworkAssertions
{
public:
    explicit ExpectedFrameworkAssertions(std::initializer_list<const char*> sourceFileNames);
    ~ExpectedFrameworkAssertions();

    ExpectedFrameworkAssertions(const ExpectedFrameworkAssertions&) = delete;
    ExpectedFrameworkAssertions& operator=(const ExpectedFrameworkAssertions&) = delete;

private:
    std::vector<std::string> previous;
};

// Installed once by the test main: routes the framework's log, where its assertions go, through
// the list above.
void installFrameworkAssertionLog();
void removeFrameworkAssertionLog();
} // namespace svtn_test
