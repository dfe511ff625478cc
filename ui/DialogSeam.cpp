/*
 * Routes modal dialogs and file choosers through the one object get() returns: a static default,
 * or whichever seam a ScopedReplacement has installed for its lifetime.
 */
#include "ui/DialogSeam.h"

#include "platform/ModalEventLoop.h"

namespace ui
{
DialogSeam* DialogSeam::current = nullptr;

int DialogSeam::runModalDialog(const juce::String& title, juce::Component& content)
{
#if JUCE_MODAL_LOOPS_PERMITTED
    juce::DialogWindow::LaunchOptions options;
    options.dialogTitle = title;
    // The content is not owned, so the caller keeps it alive until the loop returns.
    options.content.setNonOwned(&content);
    options.dialogBackgroundColour = juce::Colours::white;
    options.escapeKeyTriggersCloseButton = true;
    options.useNativeTitleBar = false;
    options.resizable = false;
    options.useBottomRightCornerResizer = false;
    // Deleted by the modal manager once dismissed.
    return platform::runModalLoop(*options.launchAsync());
#else
    // Without modal loops no dialog is shown and the result is 0.
    juce::ignoreUnused(title, content);
    return 0;
#endif
}

juce::File DialogSeam::chooseFileToOpen(const juce::String& title, const juce::String& patterns)
{
    juce::FileChooser chooser(title, juce::File(), patterns, true, false, nullptr);
    const int flags = juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectFiles;
    // A cancelled chooser gives a default File rather than a result.
    return chooser.showDialog(flags, nullptr) ? chooser.getResult() : juce::File();
}

juce::File DialogSeam::chooseFileToSave(const juce::String& title, const juce::String& patterns)
{
    juce::FileChooser chooser(title, juce::File(), patterns, true, false, nullptr);
    const int flags = juce::FileBrowserComponent::saveMode | juce::FileBrowserComponent::canSelectFiles
                      | juce::FileBrowserComponent::warnAboutOverwriting;
    return chooser.showDialog(flags, nullptr) ? chooser.getResult() : juce::File();
}

DialogSeam& DialogSeam::get()
{
    static DialogSeam applicationSeam;
    // A set current seam takes precedence; the default is built on the first call.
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
