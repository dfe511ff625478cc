#include "ui/dialogs/DialogSeam.h"

#include "base/ModalDialogState.h"
#include "data/CQVWResource.h"
#include "platform/ModalEventLoop.h"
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
// The framework's own chooser, used where the desktop offers none (no zenity or kdialog), made
// here so that the window manager knows it as a dialog of the window it blocks, Escape cancels it
// from the file-name box too, and it starts with the focus in its file-name box, so that a name
// the user types at once is not lost.
class FileChooserWindow : public juce::FileChooserDialogBox
{
public:
    FileChooserWindow(const juce::String& title, juce::FileBrowserComponent& browser, bool warnAboutOverwriting)
        : juce::FileChooserDialogBox(title, {}, browser, warnAboutOverwriting,
                                     browser.findColour(juce::AlertWindow::backgroundColourId))
    {
        if (auto* peer = getPeer())
            platform::describeToWindowManager(*peer, *this, platform::WindowRole::dialog);
        for (auto* child : browser.getChildren())
            if (auto* editor = dynamic_cast<juce::TextEditor*>(child))
                if (fileNameBox == nullptr && ! editor->isReadOnly())
                    fileNameBox = editor;
        if (fileNameBox != nullptr)
            fileNameBox->setEscapeAndReturnKeysConsumed(false);
        focusRing = std::make_unique<FocusRing>(*this);
    }

    ~FileChooserWindow() override
    {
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
    juce::TextEditor* fileNameBox = nullptr;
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
    if (! command)
        return chooseWithOwnChooser(title, patterns, flags, {});

    using Kind = DesktopFileChooser::Answer::Kind;
    const auto folder = juce::File::getSpecialLocation(juce::File::userHomeDirectory);
    const auto answer = DesktopFileChooser(std::move(*command))
                            .run(title, patterns, (flags & juce::FileBrowserComponent::saveMode) != 0, folder);
    switch (answer.kind)
    {
        case Kind::chosen: return answer.file;
        case Kind::cancelled: return {};
        case Kind::unusableName:
        {
            // The chooser's own answer, told while the modal state that the command set around
            // the chooser still holds.
            const ModalDialogState::ScopedActionOfOpenDialog chooserAnswer;
            showAlertDialog(CQVWResource::getString("CommonErrorDialogTitle"),
                            CQVWResource::getString("ChosenFileNameUnusable") + "\n\n" + answer.shownName);
            return {};
        }
        case Kind::failed: break;
    }
    desktopChooserFailed = true;
    return chooseWithOwnChooser(title, patterns, flags, folder);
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

DialogSeam::ScopedReplacement::ScopedReplacement(DialogSeam& replacement) : previous(current)
{
    current = &replacement;
}

DialogSeam::ScopedReplacement::~ScopedReplacement()
{
    current = previous;
}
} // namespace ui
