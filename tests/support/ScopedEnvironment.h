#pragma once

#include <cstdlib>
#include <optional>
#include <string>

namespace svtn_test
{
// Sets an environment variable for the scope (nullptr: unsets it) and restores it afterwards.
class ScopedEnvironment
{
public:
    ScopedEnvironment(const char* nameToSet, const char* value) : name(nameToSet)
    {
        if (const char* old = std::getenv(name))
            previous = old;
        if (value != nullptr)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }

    ~ScopedEnvironment()
    {
        if (previous)
            setenv(name, previous->c_str(), 1);
        else
            unsetenv(name);
    }

    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    const char* name;
    std::optional<std::string> previous;
};
} // namespace svtn_test
