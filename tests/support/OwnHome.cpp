/*
 * Creates a unique temporary folder with mkdtemp, points HOME at it and unsets XDG_CONFIG_HOME.
 */
#include "tests/support/OwnHome.h"

#include <cstdlib>
#include <unistd.h>

namespace svtn_test
{
OwnHome::OwnHome()
{
    char pattern[] = "/tmp/svtn-home-XXXXXX";
    if (mkdtemp(pattern) == nullptr)
        return;
    folder = juce::File(pattern);
    setenv("HOME", pattern, 1);
    unsetenv("XDG_CONFIG_HOME");
}

OwnHome::~OwnHome() { remove(); }
} // namespace svtn_test
