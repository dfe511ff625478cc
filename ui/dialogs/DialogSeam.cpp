#include "ui/dialogs/DialogSeam.h"

#include "base/ModalDialogState.h"
#include "data/CQVWResource.h"
#include "platform/ModalEventLoop.h"
#include "platform/ResolvedName.h"
#include "platform/UserConfigFolder.h"
#include "platform/X11WindowClass.h"
#include "ui/dialogs/ApplicationDialogWindow.h"
#include "ui/dialogs/DesktopFileChooser.h"
#include "ui/dialogs/DialogPlacement.h"
#include "ui/dialogs/ShowAlertDialog.h"

namespace ui
{
DialogSeam* DialogSeam::current = nullptr;

namespace
{
void showChosenNameAlert(const juce::String& key, const juce::String& shownName)
{
    // The chooser's own answer, told while the modal state that the command set around the
    // chooser still holds.
    const ModalDialogState::ScopedActionOfOpenDialog chooserAnswer;
    showAlertDialog(CQVWResource::getString("CommonErrorDialogTitle"), CQVWResource::getString(key) + "\n\n" + shownName);
}

// The framework's own chooser, used where the desktop offers none (no zenity or kdialog), made
// here so that the window manager knows it as a dialog of the window it blocks, Escape cancels it
// from the file-name box too, and it starts with the focus in its file-name box, so that a name
// the user types at once is not lost.
//
// The framework joins a typed name to the folder shown as text, ".." taken away with the
// component before it, and so would ask about, and give, another file than the one the system
// means where that component is a link. A typed name (in the file-name box, and a folder in the
// path box) is taken as the system takes it before the framework sees it: the box then holds the
// resolved absolute name, which the framework takes as it stands. A name whose folder cannot be
// reached is refused with an alert, and the chooser stays open. The Open or Save button is enabled
// by the file the name means, not by the framework's text.
class FileChooserWindow : public juce::FileChooserDialogBox
{
public:
    FileChooserWindow(const juce::String& title, juce::FileBrowserComponent& chooser, bool warnAboutOverwriting)
        : juce::FileChooserDialogBox(title, {}, chooser, warnAboutOverwriting,
                                     chooser.findColour(juce::AlertWindow::backgroundColourId)),
          browser(chooser)
    {
        if (auto* peer = getPeer())
            platform::describeToWindowManager(*peer, *this, platform::WindowRole::dialog);
        for (auto* child : browser.getChildren())
        {
            if (auto* editor = dynamic_cast<juce::TextEditor*>(child))
                if (fileNameBox == nullptr && ! editor->isReadOnly())
                    fileNameBox = editor;
            if (auto* pathBox = dynamic_cast<juce::ComboBox*>(child))
                pathBox->onChange = [this, pathBox, frameworks = pathBox->onChange] {
                    resolveTypedFolder(*pathBox);
                    if (frameworks)
                        frameworks();
                };
        }
        if (fileNameBox != nullptr)
        {
            fileNameBox->setEscapeAndReturnKeysConsumed(false);
            fileNameBox->onReturnKey = [this, frameworks = fileNameBox->onReturnKey] {
                if (resolveTypedName() && frameworks)
                    frameworks();
            };
        }
        if (auto* buttons = getContentComponent())
            for (auto* child : buttons->getChildren())
                if (auto* button = dynamic_cast<juce::TextButton*>(child); button != nullptr && button->getButtonText() == browser.getActionVerb())
                    actionButton = button;
        if (actionButton != nullptr)
            actionButton->onClick = [this, frameworks = actionButton->onClick] {
                if (resolveTypedName() && frameworks)
                    frameworks();
            };
        browser.addListener(&enabling);
        focusRing = std::make_unique<FocusRing>(*this);
    }

    ~FileChooserWindow() override
    {
        browser.removeListener(&enabling);
        focusRing.reset();
    }

    void focusGained(FocusChangeType cause) override
    {
        juce::FileChooserDialogBox::focusGained(cause);
        if (fileNameBox != nullptr && fileNameBox->isShowing())
            fileNameBox->grabKeyboardFocus();
    }

    bool keyPressed(const juce::KeyPress& key) override
    {
        if (key == juce::KeyPress::escapeKey)
        {
            exitModalState(0);
            return true;
        }
        return juce::FileChooserDialogBox::keyPressed(key);
    }

    bool run()
    {
        centreWithDefaultSize(findDialogOwner(*this));
        showPlaced(*this);
        enterModalState(true);
        const bool chosen = platform::runModalLoop(*this) != 0;
        setVisible(false);
        return chosen;
    }

private:
    // The typed name as the system takes it from the folder shown: a folder where it names one
    // ("..", "link/.."), else a file; none, with the name to show, where its folder is not reached.
    std::optional<juce::File> typedFile(juce::String& shown) const
    {
        // As a desktop chooser takes it: "~" is the home folder; without one the name is not taken.
        const auto typed = platform::withHomeFolder(fileNameBox->getText());
        if (! typed)
        {
            shown = fileNameBox->getText();
            return std::nullopt;
        }
        const auto whole = platform::nameIn(browser.getRoot(), typed->toStdString());
        if (const auto folder = platform::resolveFolderName(whole); folder && folder->isDirectory())
            return folder;
        const auto resolved = platform::resolveName(whole);
        shown = resolved.shown;
        return resolved.file;
    }

    // False, after the alert, where the typed name cannot be taken.
    bool resolveTypedName()
    {
        if (fileNameBox == nullptr || fileNameBox->getText().isEmpty())
            return true;
        juce::String shown;
        const auto file = typedFile(shown);
        if (! file)
        {
            showChosenNameAlert("ChosenFileFolderUnreachable", shown);
            return false;
        }
        fileNameBox->setText(file->getFullPathName(), false);
        return true;
    }

    // Enables the button by the file the name means, after the framework, which does so by its
    // own reading of the name and hears of a change after this listener.
    struct Enabling : juce::FileBrowserListener
    {
        explicit Enabling(FileChooserWindow& chooserWindow)
            : window(chooserWindow) {}

        void selectionChanged() override
        {
            // The button goes with the window: once it is gone, so is the window.
            juce::MessageManager::callAsync([button = juce::Component::SafePointer<juce::Button>(window.actionButton), &w = window] {
                if (button == nullptr || w.fileNameBox == nullptr || w.fileNameBox->isReadOnly() || w.fileNameBox->getText().isEmpty())
                    return;
                juce::String shown;
                const auto file = w.typedFile(shown);
                // A name that cannot be taken is told when the button is pressed.
                button->setEnabled(! file || (w.browser.isSaveMode() ? ! file->isDirectory() : file->existsAsFile()));
            });
        }
        void fileClicked(const juce::File&, const juce::MouseEvent&) override {}
        void fileDoubleClicked(const juce::File&) override {}
        void browserRootChanged(const juce::File&) override {}

        FileChooserWindow& window;
    };

    static void resolveTypedFolder(juce::ComboBox& pathBox)
    {
        // A folder of the list is the framework's own; a typed one is taken as the system takes it.
        const auto typed = pathBox.getText().trim().unquoted();
        if (pathBox.getSelectedId() != 0 || ! typed.startsWithChar('/'))
            return;
        const auto folder = platform::resolveFolderName(typed.toStdString());
        pathBox.setText(folder ? folder->getFullPathName() : juce::String(), juce::dontSendNotification);
    }

    juce::FileBrowserComponent& browser;
    juce::TextEditor* fileNameBox = nullptr;
    juce::Button* actionButton = nullptr;
    Enabling enabling { *this };
    std::unique_ptr<FocusRing> focusRing;
};

juce::File chooseWithOwnChooser(const juce::String& title, const juce::String& patterns, int flags, const juce::File& folder)
{
    const juce::WildcardFileFilter filter(patterns, {}, {});
    juce::FileBrowserComponent browser(flags, folder, &filter, nullptr);
    FileChooserWindow window(title, browser, (flags & juce::FileBrowserComponent::warnAboutOverwriting) != 0);
    return window.run() ? browser.getSelectedFile(0) : juce::File();
}
} // namespace

juce::File DialogSeam::chooseFile(const juce::String& title, const juce::String& patterns, int flags)
{
    auto command = desktopChooserFailed ? std::nullopt : platform::DesktopChooserCommand::findForThisSession();
    const auto home = platform::getUserHomeFolder();
    // In the working folder, as the framework's chooser starts; in the home folder where the
    // working folder has no name that is text, rather than at the root.
    if (! command)
        return chooseWithOwnChooser(title, patterns, flags, platform::workingFolder().value_or(home));

    using Kind = DesktopFileChooser::Answer::Kind;
    const auto answer = DesktopFileChooser(std::move(*command))
                            .run(title, patterns, (flags & juce::FileBrowserComponent::saveMode) != 0, home);
    switch (answer.kind)
    {
        case Kind::chosen: return answer.file;
        case Kind::cancelled: return {};
        case Kind::unusableName: showChosenNameAlert("ChosenFileNameUnusable", answer.shownName); return {};
        case Kind::unreachableName: showChosenNameAlert("ChosenFileFolderUnreachable", answer.shownName); return {};
        case Kind::failed: break;
    }
    desktopChooserFailed = true;
    return chooseWithOwnChooser(title, patterns, flags, home);
}

int DialogSeam::runModalDialog(const juce::String& title, juce::Component& content)
{
#if JUCE_MODAL_LOOPS_PERMITTED
    // Deleted by the modal manager once dismissed.
    auto* window = new ApplicationDialogWindow(title, content);
    showPlaced(*window);
    window->enterModalState(true, nullptr, true);
    return platform::runModalLoop(*window);
#else
    juce::ignoreUnused(title, content);
    return 0;
#endif
}

juce::File DialogSeam::chooseFileToOpen(const juce::String& title, const juce::String& patterns)
{
    return chooseFile(title, patterns, juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectFiles);
}

juce::File DialogSeam::chooseFileToSave(const juce::String& title, const juce::String& patterns)
{
    return chooseFile(title, patterns,
                      juce::FileBrowserComponent::saveMode | juce::FileBrowserComponent::canSelectFiles
                          | juce::FileBrowserComponent::warnAboutOverwriting);
}

DialogSeam& DialogSeam::get()
{
    static DialogSeam applicationSeam;
    return current != nullptr ? *current : applicationSeam;
}

DialogSeam::ScopedReplacement::ScopedReplacement(DialogSeam& replacement)
    : previous(current)
{
    current = &replacement;
}

DialogSeam::ScopedReplacement::~ScopedReplacement()
{
    current = previous;
}
} // namespace ui
