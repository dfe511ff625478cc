#include "ui/window/FileDropHandler.h"

#include "app/FileOperations.h"
#include "base/ModalDialogState.h"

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

DroppedKind kindOf(const juce::File& file)
{
    const auto extension = file.getFileExtension();
    if (extension.equalsIgnoreCase(".svtnlib"))
        return DroppedKind::library;
    if (extension.equalsIgnoreCase(".svtnprog"))
        return DroppedKind::program;
    if (extension.equalsIgnoreCase(".svtnpreset"))
        return DroppedKind::presetLibrary;
    return DroppedKind::none;
}

juce::File absoluteFile(const juce::String& path)
{
    return juce::File::getCurrentWorkingDirectory().getChildFile(path);
}
} // namespace

bool FileDropHandler::isInterestedInDroppedFiles(const juce::StringArray& files)
{
    if (ModalDialogState::getInstance()->isModalDialogOpen() || files.isEmpty())
        return false;
    for (const auto& path : files)
        if (kindOf(absoluteFile(path)) != DroppedKind::none)
            return true;
    return false;
}

void FileDropHandler::openDroppedFiles(const juce::StringArray& files)
{
    if (ModalDialogState::getInstance()->isModalDialogOpen())
        return;

    for (const auto& path : files)
    {
        const auto file = absoluteFile(path);
        switch (kindOf(file))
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
                break;
        }
    }
}
} // namespace ui
