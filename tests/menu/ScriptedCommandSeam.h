#pragma once

#include "base/ModalDialogState.h"
#include "ui/dialogs/AlertDialogComponent.h"
#include "ui/dialogs/DialogSeam.h"

#include <deque>
#include <functional>
#include <vector>

namespace menu_test
{
// Answers every chooser, question and alert of a command by script and records what was asked,
// with the modal state each saw. Unscripted choosers are cancelled; unscripted dialogs end as
// Escape does (0).
struct ScriptedCommandSeam : ui::DialogSeam
{
    struct Asked
    {
        enum Kind { open, save, dialog } kind;
        juce::String title;
        juce::String detail; // the chooser's patterns, or the alert's message
        bool modalStateSet;
    };

    juce::File chooseFileToOpen(const juce::String& title, const juce::String& patterns) override
    {
        record(Asked::open, title, patterns);
        return next(openAnswers);
    }

    juce::File chooseFileToSave(const juce::String& title, const juce::String& patterns) override
    {
        record(Asked::save, title, patterns);
        return next(saveAnswers);
    }

    int runModalDialog(const juce::String& title, juce::Component& content) override
    {
        auto* alert = dynamic_cast<AlertDialogComponent*>(&content);
        record(Asked::dialog, title, alert != nullptr ? alert->getMessageEditor().getText() : juce::String());
        if (dialogAnswers.empty())
            return 0;
        auto answer = dialogAnswers.front();
        dialogAnswers.pop_front();
        return answer(content);
    }

    // The messages of the alerts shown, in order.
    std::vector<juce::String> alertMessages() const
    {
        std::vector<juce::String> messages;
        for (const auto& question : asked)
            if (question.kind == Asked::dialog && question.detail.isNotEmpty())
                messages.push_back(question.detail);
        return messages;
    }

    static std::function<int(juce::Component&)> answer(int result)
    {
        return [result](juce::Component&) { return result; };
    }

    std::deque<juce::File> openAnswers;
    std::deque<juce::File> saveAnswers;
    std::deque<std::function<int(juce::Component&)>> dialogAnswers;
    std::vector<Asked> asked;

private:
    void record(Asked::Kind kind, const juce::String& title, const juce::String& detail)
    {
        asked.push_back({ kind, title, detail, ui::ModalDialogState::getInstance()->isModalDialogOpen() });
    }

    static juce::File next(std::deque<juce::File>& answers)
    {
        if (answers.empty())
            return {};
        auto file = answers.front();
        answers.pop_front();
        return file;
    }
};
} // namespace menu_test
