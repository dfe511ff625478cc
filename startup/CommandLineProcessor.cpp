#include "startup/CommandLineProcessor.h"

#include "startup/ApplicationStartupProcess.h"
#include "app/FileOperations.h"
#include "app/SelectedProgramStatus.h"
#include "base/Utf8Text.h"
#include "files/FileExtensions.h"
#include "files/FileResultCodes.h"
#include "platform/ResolvedName.h"

#include <cctype>
#include <cerrno>

#include <unistd.h>

namespace x52718_application
{
namespace
{
enum class DocumentKind
{
    none,
    library,
    program,
    presetLibrary
};

bool endsWithIgnoringCase(const std::string& text, const juce::String& ending)
{
    const auto suffix = ending.toStdString();
    if (text.size() < suffix.size())
        return false;
    for (size_t i = 0; i < suffix.size(); ++i)
        if (std::tolower((unsigned char) text[text.size() - suffix.size() + i]) != std::tolower((unsigned char) suffix[i]))
            return false;
    return true;
}

// By the name's extension, read from its bytes: an extension is plain ASCII, so this works
// for a name that is not UTF-8 as well. Separators at the end are left out, as a File does.
DocumentKind kindOf(std::string name)
{
    while (name.size() > 1 && name.back() == '/')
        name.pop_back();
    const auto fileName = name.substr(name.find_last_of('/') == std::string::npos ? 0 : name.find_last_of('/') + 1);
    if (endsWithIgnoringCase(fileName, LibraryFileExtension))
        return DocumentKind::library;
    if (endsWithIgnoringCase(fileName, ProgramFileExtension))
        return DocumentKind::program;
    if (endsWithIgnoringCase(fileName, PresetFileExtension))
        return DocumentKind::presetLibrary;
    return DocumentKind::none;
}

// The name made absolute against the working folder: a name that does not start with "/" is
// relative, whatever its first character ("~" included). Empty when it is relative and the
// working folder is unknown.
std::string absolutePath(const std::string& name, const std::string& workingFolder)
{
    if (name.front() == '/')
        return name;
    if (workingFolder.empty())
        return {};
    return workingFolder.back() == '/' ? workingFolder + name : workingFolder + "/" + name;
}
} // namespace

StartArguments StartArguments::of(int argc, const char* const* argv)
{
    StartArguments start;
    for (int i = 1; i < argc; ++i)
        start.arguments.emplace_back(argv[i]);
    // Read here, not through the framework, which copies the bytes unchecked.
    std::vector<char> buffer(4096);
    while (::getcwd(buffer.data(), buffer.size()) == nullptr)
    {
        if (errno != ERANGE || buffer.size() >= 1024 * 1024)
            return start;
        buffer.resize(buffer.size() * 2);
    }
    start.workingFolder = buffer.data();
    return start;
}

std::vector<std::string> StartArguments::toList() const
{
    std::vector<std::string> list { workingFolder };
    list.insert(list.end(), arguments.begin(), arguments.end());
    return list;
}

StartArguments StartArguments::fromList(const std::vector<std::string>& list)
{
    StartArguments start;
    if (! list.empty())
    {
        start.workingFolder = list.front();
        start.arguments.assign(list.begin() + 1, list.end());
    }
    return start;
}

void CommandLineProcessor::process(const StartArguments& start)
{
    const auto& arguments = start.arguments;
    bool optionsEnded = false;
    for (size_t i = 0; i < arguments.size(); ++i)
    {
        const auto& argument = arguments[i];
        if (! optionsEnded && argument == "--")
        {
            optionsEnded = true; // what follows is a file, whatever its first character
            continue;
        }
        if (! optionsEnded && argument.rfind("-NS", 0) == 0)
        {
            ++i; // the option's value
            continue;
        }
        if (argument.empty() || (! optionsEnded && argument.front() == '-'))
            continue;

        const auto kind = kindOf(argument);
        if (kind == DocumentKind::none)
            continue;

        if (kind != DocumentKind::presetLibrary)
            startupProcess->fileOpened = true;
        const auto path = absolutePath(argument, start.workingFolder);
        if (path.empty())
        {
            showReadErrorDialogNaming(FileReadError::OpenFile, data::utf8::readable(argument.data(), argument.size()));
            return;
        }
        const auto resolved = platform::resolveName(path);
        if (! resolved.file)
        {
            showReadErrorDialogNaming(FileReadError::OpenFile, resolved.shown);
            return;
        }
        const auto& file = *resolved.file;

        if (kind == DocumentKind::library)
        {
            if (confirmDiscardChanges() == 0)
                if (const int code = openLibraryFile(file); code != FileReadError::NoError)
                    showReadErrorDialog(code, file);
        }
        else if (kind == DocumentKind::program)
        {
            const auto& selected = ui::SelectedProgramStatus::getInstance()->getSelectedPrograms();
            if (! selected.empty())
                if (const int code = loadProgramFile(file, (int) selected.front()); code != FileReadError::NoError)
                    showReadErrorDialog(code, file);
        }
        else
        {
            importPresetFile(file);
        }
        return;
    }
}
} // namespace x52718_application
