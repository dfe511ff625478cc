#include "platform/ResolvedName.h"

#include "base/Utf8Text.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform
{
namespace
{
juce::String readable(const std::string& bytes)
{
    return data::utf8::readable(bytes.data(), bytes.size());
}

// The folder as the kernel reaches it: every component searched with the user's rights, links
// followed, ".." taken where the walk has got to. False where the kernel refuses it.
bool reachedFolder(const std::string& folder, struct stat& reached)
{
    const int descriptor = ::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0)
        return false;
    const bool known = ::fstat(descriptor, &reached) == 0;
    ::close(descriptor);
    return known;
}

// The folder's name without links, "." or "..", where it names the folder the kernel reached.
std::optional<std::string> nameOfFolder(const std::string& folder, const struct stat& reached)
{
    const std::unique_ptr<char, void (*)(void*)> real(::realpath(folder.c_str(), nullptr), std::free);
    struct stat named;
    if (real == nullptr || ::stat(real.get(), &named) != 0 || named.st_dev != reached.st_dev || named.st_ino != reached.st_ino)
        return std::nullopt;
    return std::string(real.get());
}
} // namespace

ResolvedName resolveName(const std::string& given)
{
    ResolvedName result;
    result.shown = readable(given);
    auto name = given;
    while (name.size() > 1 && name.back() == '/')
        name.pop_back();
    if (name.empty() || name.front() != '/' || name.find('\0') != std::string::npos)
        return result;
    const auto slash = name.rfind('/');
    const auto last = name.substr(slash + 1);
    if (last.empty() || last == "." || last == "..")
        return result;

    const auto folder = slash == 0 ? std::string("/") : name.substr(0, slash);
    struct stat reached;
    if (! reachedFolder(folder, reached))
        return result;
    auto resolved = nameOfFolder(folder, reached);
    if (! resolved)
        return result;
    if (resolved->back() != '/')
        *resolved += '/';
    *resolved += last;
    result.shown = readable(*resolved);
    juce::String text;
    if (data::utf8::decode(resolved->data(), resolved->size(), text))
        result.file = juce::File(text);
    return result;
}

std::string nameIn(const juce::File& folder, const std::string& name)
{
    if (! name.empty() && name.front() == '/')
        return name;
    const auto folderName = folder.getFullPathName().toStdString();
    return folderName.empty() || folderName.back() == '/' ? folderName + name : folderName + "/" + name;
}

ResolvedName resolveNameIn(const juce::File& folder, const std::string& name)
{
    return resolveName(nameIn(folder, name));
}

std::optional<juce::File> resolveFolderName(const std::string& given)
{
    if (given.empty() || given.front() != '/' || given.find('\0') != std::string::npos)
        return std::nullopt;
    // Where the last ".." ends: what comes before it is walked by the kernel.
    size_t reachedUpTo = 0;
    for (size_t start = 1; start <= given.size();)
    {
        const auto end = std::min(given.find('/', start), given.size());
        if (given.compare(start, end - start, "..") == 0)
            reachedUpTo = end;
        start = end + 1;
    }
    auto name = given;
    if (reachedUpTo > 0)
    {
        const auto folder = given.substr(0, reachedUpTo);
        struct stat reached;
        if (! reachedFolder(folder, reached))
            return std::nullopt;
        const auto resolved = nameOfFolder(folder, reached);
        if (! resolved)
            return std::nullopt;
        name = *resolved + given.substr(reachedUpTo);
    }
    juce::String text;
    if (! data::utf8::decode(name.data(), name.size(), text))
        return std::nullopt;
    // What is left holds no "..": the framework's File takes only "." and empty components out
    // of it, which mean nothing to the kernel either.
    return juce::File(text);
}

std::optional<juce::File> workingFolder()
{
    std::vector<char> buffer(4096);
    while (::getcwd(buffer.data(), buffer.size()) == nullptr)
    {
        if (errno != ERANGE || buffer.size() > (1u << 20))
            return std::nullopt;
        buffer.resize(buffer.size() * 2);
    }
    juce::String text;
    if (buffer[0] != '/' || ! data::utf8::decode(buffer.data(), std::strlen(buffer.data()), text))
        return std::nullopt;
    return juce::File(text);
}
} // namespace platform
