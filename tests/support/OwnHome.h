#pragma once

#include <juce_core/juce_core.h>

namespace svtn_test
{
// A HOME of the test process's own, made before the framework starts, so that no test reads or
// writes the user's files or another test process's. Removed with the object.
class OwnHome
{
public:
    OwnHome();
    ~OwnHome();

    OwnHome(const OwnHome&) = delete;
    OwnHome& operator=(const OwnHome&) = delete;

    // False when no folder could be made; HOME is then left as it was.
    bool made() const noexcept { return folder != juce::File(); }

    // Any thread (a test that overruns its limit removes it before the process ends).
    void remove() const { folder.deleteRecursively(); }

private:
    juce::File folder;
};
} // namespace svtn_test
