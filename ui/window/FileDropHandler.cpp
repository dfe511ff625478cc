#include "ui/window/FileDropHandler.h"

#include "app/FileOperations.h"
#include "base/ModalDialogState.h"
#include "base/Utf8Text.h"
#include "files/FileResultCodes.h"
#include "platform/ResolvedName.h"
#include "platform/X11DroppedUriList.h"

#include <cctype>
#include <optional>
#include <string>
#include <vector>

namespace ui
{
namespace
{
enum class DroppedKind
{
    none,
    library,
    program,
    presetLibrary
};

bool equalsIgnoringAsciiCase(const std::string& a, const char* b)
{
    const auto length = std::char_traits<char>::length(b);
    if (a.size() != length)
        return false;
    for (size_t i = 0; i < length; ++i)
        if (std::tolower((unsigned char) a[i]) != std::tolower((unsigned char) b[i]))
            return false;
    return true;
}

// By the extension of the name after the last slash, compared ignoring case. Bytes, so that a
// name that is not UTF-8 still tells its kind.
DroppedKind kindOf(const std::string& dropped)
{
    const auto slash = dropped.rfind('/');
    const auto name = dropped.substr(slash == std::string::npos ? 0 : slash + 1);
    const auto dot = name.rfind('.');
    const auto extension = dot == std::string::npos ? std::string() : name.substr(dot);
    if (equalsIgnoringAsciiCase(extension, ".svtnlib"))
        return DroppedKind::library;
    if (equalsIgnoringAsciiCase(extension, ".svtnprog"))
        return DroppedKind::program;
    if (equalsIgnoringAsciiCase(extension, ".svtnpreset"))
        return DroppedKind::presetLibrary;
    return DroppedKind::none;
}

// One entry of a drop: a local file's name to open (bytes, absolute, resolved only when it is
// opened), or the name to refuse it under.
struct DroppedEntry
{
    DroppedKind kind = DroppedKind::none;
    // A name that holds a control character counts whatever its extension: after a NUL comes what
    // a system call would not see, so the extension tells nothing.
    bool holdsControl = false;
    std::optional<std::string> path;
    juce::String refusedAs;

    bool counts() const { return kind != DroppedKind::none || holdsControl; }
};

bool isThisMachine(const juce::String& host)
{
    return host.isEmpty() || host.equalsIgnoreCase("localhost") || host.equalsIgnoreCase(juce::SystemStats::getComputerName());
}

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Percent escapes decoded once into bytes; a '%' that starts none stays as it is.
std::string percentDecoded(const std::string& text)
{
    std::string bytes;
    for (size_t i = 0; i < text.size(); ++i)
    {
        if (text[i] == '%' && i + 2 < text.size() && hexValue(text[i + 1]) >= 0 && hexValue(text[i + 2]) >= 0)
        {
            bytes += (char) (hexValue(text[i + 1]) * 16 + hexValue(text[i + 2]));
            i += 2;
        }
        else
            bytes += text[i];
    }
    return bytes;
}

juce::String readable(const std::string& bytes)
{
    return data::utf8::readable(bytes.data(), bytes.size());
}

// An entry of a text/uri-list as the dragging program wrote it. Anything but a file URI of this
// machine is named as it was written, except another host's file URI, named without "file://",
// as it always was.
DroppedEntry entryOfUri(const std::string& uri)
{
    DroppedEntry entry;
    constexpr size_t schemeLength = 7; // "file://"
    if (uri.size() < schemeLength || ! equalsIgnoringAsciiCase(uri.substr(0, schemeLength), "file://"))
    {
        entry.kind = kindOf(uri);
        entry.refusedAs = readable(uri);
        return entry;
    }
    const auto rest = uri.substr(schemeLength);
    const auto slash = rest.find('/');
    const auto path = percentDecoded(slash == std::string::npos ? std::string() : rest.substr(slash));
    entry.kind = kindOf(path);
    juce::String host;
    const bool hostIsText = data::utf8::decode(rest.data(), slash == std::string::npos ? rest.size() : slash, host);
    if (! hostIsText || ! isThisMachine(host) || path.empty())
    {
        entry.refusedAs = readable(percentDecoded(rest));
        return entry;
    }
    for (const auto byte : path)
        entry.holdsControl = entry.holdsControl || (unsigned char) byte < 0x20 || byte == 0x7F;
    if (entry.holdsControl)
        entry.refusedAs = readable(path);
    else
        entry.path = path;
    return entry;
}

// The entries of a text/uri-list: a line each, CR LF or LF ended, blanks around it dropped;
// empty lines and comments ('#') skipped.
std::vector<DroppedEntry> entriesOfUriList(const std::string& list)
{
    std::vector<DroppedEntry> entries;
    size_t start = 0;
    while (start < list.size())
    {
        auto end = list.find('\n', start);
        if (end == std::string::npos)
            end = list.size();
        auto line = list.substr(start, end - start);
        start = end + 1;
        const auto first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos || line[first] == '#')
            continue;
        line = line.substr(first, line.find_last_not_of(" \t\r") + 1 - first);
        entries.push_back(entryOfUri(line));
    }
    return entries;
}

// An entry as the framework hands it over where there is no list of the dragging program's: with
// "file://" taken out and its escapes decoded. file:///PATH arrives as /PATH, file://localhost/PATH
// and file://HOST/PATH as localhost/PATH and HOST/PATH, and any other URI as it was dropped. Only
// this machine's files are local; nothing is taken relative to the working folder. The framework
// made a U+FFFD of each byte that was not UTF-8: a name that holds one may be another file's
// (caf\xE9 made caf\uFFFD), so it is refused where no list shows what was dropped.
DroppedEntry entryOfFrameworkName(const juce::String& dropped)
{
    DroppedEntry entry;
    entry.kind = kindOf(dropped.toStdString());
    const int slash = dropped.indexOfChar('/');
    const auto host = dropped.substring(0, juce::jmax(0, slash));
    if (dropped.containsChar((juce::juce_wchar) 0xFFFD))
        entry.refusedAs = dropped;
    else if (slash == 0 || (slash > 0 && isThisMachine(host)))
        entry.path = dropped.substring(slash).toStdString();
    else
        entry.refusedAs = dropped;
    return entry;
}

std::vector<DroppedEntry> entriesOf(const juce::Component& target, const juce::StringArray& files, bool take)
{
    if (auto* peer = target.getPeer())
        if (const auto list = platform::readDroppedUriList((unsigned long) (juce::pointer_sized_uint) peer->getNativeHandle(), take, files))
            return entriesOfUriList(*list);
    std::vector<DroppedEntry> entries;
    for (const auto& dropped : files)
        entries.push_back(entryOfFrameworkName(dropped));
    return entries;
}
} // namespace

bool FileDropHandler::isInterestedInDroppedFiles(const juce::Component& target, const juce::StringArray& files)
{
    if (ModalDialogState::getInstance()->isModalDialogOpen() || files.isEmpty())
        return false;
    for (const auto& entry : entriesOf(target, files, false))
        if (entry.counts())
            return true;
    return false;
}

void FileDropHandler::openDroppedFiles(const juce::Component& target, const juce::StringArray& files)
{
    const auto entries = entriesOf(target, files, true);
    if (ModalDialogState::getInstance()->isModalDialogOpen())
        return;

    for (const auto& entry : entries)
    {
        if (! entry.counts())
            continue;
        if (! entry.path)
        {
            showReadErrorDialogNaming(FileReadError::OpenFile, entry.refusedAs);
            return;
        }
        const auto resolved = platform::resolveName(*entry.path);
        if (! resolved.file)
        {
            showReadErrorDialogNaming(FileReadError::OpenFile, resolved.shown);
            return;
        }
        const auto& file = *resolved.file;
        switch (entry.kind)
        {
            case DroppedKind::library:
                if (confirmDiscardChanges() == 0)
                    if (const int code = openLibraryFile(file); code != 0)
                        showReadErrorDialog(code, file);
                return;
            case DroppedKind::program:
                loadProgramFileIntoSelection(file);
                return;
            case DroppedKind::presetLibrary:
                importPresetFile(file);
                return;
            case DroppedKind::none:
                return;
        }
    }
}
} // namespace ui
