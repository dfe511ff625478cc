#include "ui/window/FileDropHandler.h"

#include "app/FileOperations.h"
#include "base/ModalDialogState.h"
#include "files/FileResultCodes.h"

#include <optional>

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

// By the extension of the name after the last slash, compared ignoring case.
DroppedKind kindOf(const juce::String& dropped)
{
    const auto name = dropped.substring(dropped.lastIndexOfChar('/') + 1);
    const int dot = name.lastIndexOfChar('.');
    const auto extension = dot < 0 ? juce::String() : name.substring(dot);
    if (extension.equalsIgnoreCase(".svtnlib"))
        return DroppedKind::library;
    if (extension.equalsIgnoreCase(".svtnprog"))
        return DroppedKind::program;
    if (extension.equalsIgnoreCase(".svtnpreset"))
        return DroppedKind::presetLibrary;
    return DroppedKind::none;
}

// The local file a dropped entry names, or none. The framework hands over each line of the
// dropped URI list with "file://" taken out and its percent escapes decoded: file:///PATH arrives
// as /PATH, file://localhost/PATH and file://HOST/PATH as localhost/PATH and HOST/PATH, and any
// other URI as it was dropped. Only this machine's files are local; nothing is taken relative to
// the working folder.
std::optional<juce::File> localFileOf(const juce::String& dropped)
{
    if (dropped.startsWithChar('/'))
        return juce::File(dropped);
    const int slash = dropped.indexOfChar('/');
    if (slash <= 0)
        return std::nullopt;
    const auto host = dropped.substring(0, slash);
    if (host.equalsIgnoreCase("localhost") || host.equalsIgnoreCase(juce::SystemStats::getComputerName()))
        return juce::File(dropped.substring(slash));
    return std::nullopt;
}
} // namespace

bool FileDropHandler::isInterestedInDroppedFiles(const juce::StringArray& files)
{
    if (ModalDialogState::getInstance()->isModalDialogOpen() || files.isEmpty())
        return false;
    for (const auto& dropped : files)
        if (kindOf(dropped) != DroppedKind::none)
            return true;
    return false;
}

void FileDropHandler::openDroppedFiles(const juce::StringArray& files)
{
    if (ModalDialogState::getInstance()->isModalDialogOpen())
        return;

    for (const auto& dropped : files)
    {
        const auto kind = kindOf(dropped);
        if (kind == DroppedKind::none)
            continue;
        const auto local = localFileOf(dropped);
        if (! local)
        {
            showReadErrorDialogNaming(FileReadError::OpenFile, dropped);
            return;
        }
        const auto& file = *local;
        switch (kind)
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
