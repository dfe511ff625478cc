#include "startup/CommandLineProcessor.h"

#include "startup/ApplicationStartupProcess.h"
#include "app/FileOperations.h"
#include "base/ModalDialogState.h"
#include "app/SelectedProgramStatus.h"
#include "files/FileExtensions.h"
#include "files/FileResultCodes.h"

namespace x52718_application
{
juce::StringArray CommandLineProcessor::tokenize(const juce::String& commandLine)
{
    juce::StringArray tokens;
    juce::String token;
    bool quoting = false;

    for (auto p = commandLine.getCharPointer(); ! p.isEmpty(); ++p)
    {
        const auto c = *p;
        if (c == '"')
        {
            if (quoting)
            {
                tokens.add(token);
                token.clear();
            }
            quoting = ! quoting;
        }
        else if (c == ' ' && ! quoting)
        {
            tokens.add(token);
            token.clear();
        }
        else
        {
            token += c;
        }
    }
    if (token.isNotEmpty())
        tokens.add(token);
    return tokens;
}

void CommandLineProcessor::process(const juce::String& commandLine)
{
    if (ui::ModalDialogState::getInstance()->isModalDialogOpen())
        return;

    const auto tokens = tokenize(commandLine);
    bool optionsEnded = false;
    for (int i = 0; i < tokens.size(); ++i)
    {
        const auto& token = tokens[i];
        if (! optionsEnded && token == "--")
        {
            optionsEnded = true; // what follows is a file, whatever its first character
            continue;
        }
        if (! optionsEnded && token.startsWith("-NS"))
        {
            ++i; // the option's value
            continue;
        }
        if ((! optionsEnded && token.startsWith("-")) || token.isEmpty())
            continue;

        const juce::File file(juce::File::getCurrentWorkingDirectory().getChildFile(token));
        const auto extension = file.getFileExtension();

        if (extension.equalsIgnoreCase(LibraryFileExtension))
        {
            startupProcess->fileOpened = true;
            if (confirmDiscardChanges() == 0)
                if (const int code = openLibraryFile(file); code != FileReadError::NoError)
                    showReadErrorDialog(code, file);
            return;
        }
        if (extension.equalsIgnoreCase(ProgramFileExtension))
        {
            startupProcess->fileOpened = true;
            const auto& selected = ui::SelectedProgramStatus::getInstance()->getSelectedPrograms();
            if (! selected.empty())
                if (const int code = loadProgramFile(file, (int) selected.front()); code != FileReadError::NoError)
                    showReadErrorDialog(code, file);
            return;
        }
        if (extension.equalsIgnoreCase(PresetFileExtension))
        {
            importPresetFile(file);
            return;
        }
    }
}
} // namespace x52718_application
