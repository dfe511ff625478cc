/*
 * Shows the progress of one MIDI exchange run on a worker thread, and ends the enclosing modal
 * window. The first time the dialog becomes visible, it takes the device manager's communication
 * lock and opens the ports. If the instrument is still being scanned for, it waits for the scan
 * instead; then it starts the thread or shows a connection error. Process changes update the bar,
 * status and optional detail text, and the dialog's height follows the detail. When the thread
 * finishes, success ends the modal state with 0, and failure swaps Cancel for an OK button. The
 * lock is held from the start until releaseCommunicationLock, whose flag makes unlocking happen at
 * most once per lock.
 */
#include "ui/dialogs/MidiCommunicationDialog.h"

#include "data/CQVWResource.h"
#include "midi/MidiCommunicationError.h"
#include "midi/MidiCommunicationTimeouts.h"
#include "midi/MidiDeviceManager.h"
#include "ui/window/FontLibrary.h"

#include <cstdio>

namespace midi
{
// The process is only referenced, while the thread is owned. Cancel is visible only for a
// cancellable process.
MidiCommunicationDialog::MidiCommunicationDialog(MidiCommunicationProcess& processToShow,
                                                 std::unique_ptr<MidiCommunicationThread> threadToRun)
    : process(processToShow), thread(std::move(threadToRun))
{
    setName("MidiCommunicationDialog");

    progressBar = std::make_unique<ui::ProgressBarComponent>();
    progressBar->setName("ProgressBar");
    progressBar->setRange(0.0, 100.0, 1.0);
    progressBar->setSliderStyle(juce::Slider::LinearBar);
    progressBar->setTextBoxIsEditable(false);
    progressBar->setTextValueSuffix("%");
    addAndMakeVisible(*progressBar);

    // This button stays hidden and disabled until showOkButton relabels it. It shares Cancel's
    // bounds, so only one of the two is ever shown.
    okButton = std::make_unique<juce::TextButton>("Button");
    okButton->setButtonText(CQVWResource::getString("CommonCancel"));
    okButton->addListener(this);
    okButton->setEnabled(false);
    addChildComponent(*okButton);

    cancelButton = std::make_unique<juce::TextButton>("CancelButton");
    cancelButton->setButtonText(CQVWResource::getString("CommonCancel"));
    cancelButton->addListener(this);
    if (process.isCancellable())
        addAndMakeVisible(*cancelButton);
    else
        addChildComponent(*cancelButton);

    statusLabel = std::make_unique<juce::Label>("StatusMessage");
    statusLabel->setFont(ui::FontLibrary::getInstance()->getFont("MidiCommunicationDialogStatus"));
    statusLabel->setJustificationType(juce::Justification::centredTop);
    statusLabel->setEditable(false);
    addAndMakeVisible(*statusLabel);

    // This covers only the children present now; the detail editor made later gets the look and
    // feel in getDetailEditor, and the destructor clears it from every child.
    for (auto* child : getChildren())
        child->setLookAndFeel(&lookAndFeel);

    setSize(dialogWidth, plainHeight);
}

// Listeners are removed and the pending async update is cancelled first, so no callback reaches a
// half-destroyed dialog. The thread is then asked to stop and given at most threadStopMs to exit.
MidiCommunicationDialog::~MidiCommunicationDialog()
{
    process.removeListener(this);
    if (auto* manager = MidiDeviceManager::getInstanceWithoutCreating())
        manager->removeListener(this);
    cancelPendingUpdate();
    if (thread != nullptr)
    {
        thread->removeListener(this);
        if (thread->isThreadRunning())
        {
            thread->signalThreadShouldExit();
            if (! thread->waitForThreadToExit(x52718_midi::MidiCommunicationTimeouts::get().threadStopMs))
                std::printf("cannot stop MIDI communication thread.\n");
        }
        thread.reset();
    }
    releaseCommunicationLock();
    for (auto* child : getChildren())
        child->setLookAndFeel(nullptr);
    progressBar.reset();
    okButton.reset();
    cancelButton.reset();
    detailEditor.reset();
    statusLabel.reset();
}

// This callback runs on every show and hide; the started flag limits the start-up to the first
// time the dialog becomes visible.
void MidiCommunicationDialog::visibilityChanged()
{
    if (started || ! isVisible())
        return;
    started = true;

    auto* manager = MidiDeviceManager::getInstance();
    manager->getCommunicationLock().lock();
    holdsCommunicationLock = true;
    const bool portsOpen = manager->openPorts();
    // Waiting happens only when the open failed while a scan runs. A failed open with no scan goes
    // straight to the error path.
    if (! portsOpen && manager->getScanner().isScanning())
    {
        // The instrument is looked for first; its answer decides in deviceScanFinished.
        searching = true;
        manager->addListener(this);
        statusLabel->setText(CQVWResource::getString("ConnectionSearchingsorvatone"), juce::dontSendNotification);
        return;
    }
    startThreadOrShowConnectionError(portsOpen);
}

void MidiCommunicationDialog::deviceScanFinished()
{
    if (! searching)
        return;
    searching = false;
    startThreadOrShowConnectionError(MidiDeviceManager::getInstance()->openChosenPorts());
}

// A missing thread is treated like unopened ports. The error is shown later by handleAsyncUpdate,
// outside this call.
void MidiCommunicationDialog::startThreadOrShowConnectionError(bool portsOpen)
{
    if (portsOpen && thread != nullptr)
        thread->startThread();
    else
        triggerAsyncUpdate();
}

juce::TextEditor& MidiCommunicationDialog::getDetailEditor()
{
    // Made when the first detail text comes, which most exchanges never have: while any text
    // editor exists the framework asks the X server for the mouse position ten times a second,
    // and a dialog that waits for the user would wake the application for nothing.
    if (detailEditor == nullptr)
    {
        detailEditor = std::make_unique<juce::TextEditor>("DetailMessage");
        detailEditor->setReadOnly(true);
        detailEditor->setCaretVisible(false);
        detailEditor->setPopupMenuEnabled(false);
        detailEditor->setMultiLine(true, true);
        detailEditor->setFont(ui::FontLibrary::getInstance()->getFont("MidiCommunicationDialogDetail"));
        detailEditor->setLookAndFeel(&lookAndFeel);
        addChildComponent(*detailEditor);
    }
    return *detailEditor;
}

// Text shorter than the minimum area keeps the minimum height; longer text gives its own height
// plus the editor's top and bottom border.
int MidiCommunicationDialog::detailAreaHeight() const
{
    if (detailEditor == nullptr)
        return detailMinimumHeight;
    // The detail area grows with a long text instead of cutting it off, as the alerts' text does;
    // the width is fixed, so the text's height is known once it is set.
    return juce::jmax(detailMinimumHeight, detailEditor->getTextHeight() + detailEditor->getBorder().getTopAndBottom());
}

// Without detail text the bar sits at 64. With detail, the bar starts at 114 and moves down one
// pixel for each pixel the detail area exceeds its minimum; 30 extra pixels put the bar at 144 and
// the buttons at 184.
void MidiCommunicationDialog::resized()
{
    statusLabel->setBounds(20, 24, 420, 40);
    int rowY = 64;
    if (process.getDetailText().isNotEmpty())
    {
        const int height = detailAreaHeight();
        getDetailEditor().setBounds(20, 52, 420, height);
        rowY = 114 + height - detailMinimumHeight;
    }
    progressBar->setBounds(20, rowY, 420, 24);
    okButton->setBounds(352, rowY + 40, 88, 24);
    cancelButton->setBounds(352, rowY + 40, 88, 24);
}

void MidiCommunicationDialog::buttonClicked(juce::Button* button)
{
    if (button == okButton.get())
    {
        // Success normally ends the dialog in midiCommunicationThreadFinished before OK is shown,
        // so this usually returns 1.
        endModalState(succeeded ? 0 : 1);
    }
    else if (button == cancelButton.get())
    {
        // Disabled at once, so a second press, or a close request routed here, cannot repeat the
        // cancel.
        cancelButton->setEnabled(false);
        if (searching)
        {
            // Nothing was sent yet: the exchange ends here. The search runs out by itself, and
            // none follows it for this exchange.
            searching = false;
            MidiDeviceManager::getInstance()->dropSearchToFollow();
            releaseCommunicationLock();
            statusLabel->setText(x52718_midi::getErrorText(MidiCommunicationError::Canceled), juce::dontSendNotification);
            showOkButton();
        }
        else if (thread != nullptr)
        {
            // This only asks the thread to stop; the result arrives through
            // midiCommunicationThreadFinished, which then shows OK.
            thread->signalThreadShouldExit();
        }
    }
}

// A close request presses whichever of Cancel or OK is showing and enabled. It does nothing while
// a pressed Cancel waits for the thread to stop.
void MidiCommunicationDialog::closeRequested()
{
    if (cancelButton->isVisible() && cancelButton->isEnabled())
        buttonClicked(cancelButton.get());
    else if (okButton->isVisible() && okButton->isEnabled())
        buttonClicked(okButton.get());
}

void MidiCommunicationDialog::midiCommunicationProcessChanged()
{
    // The process reports progress from 0 to 1, while the bar runs from 0 to 100, so 0.42 shows as
    // 42%.
    progressBar->setValue(process.getProgress() * 100.0, juce::dontSendNotification);
    statusLabel->setText(process.getStatusText(), juce::dontSendNotification);
    const auto detail = process.getDetailText();
    // The editor is made only for non-empty detail. Once it exists, it is also updated with empty
    // text so the old detail is cleared and hidden.
    if (detail.isNotEmpty() || detailEditor != nullptr)
    {
        auto& editor = getDetailEditor();
        // The width is fixed before the text is set, so getTextHeight in detailAreaHeight measures
        // the wrapping at 420 pixels.
        editor.setSize(420, editor.getHeight());
        editor.setText(detail, false);
        editor.setVisible(detail.isNotEmpty());
    }

    // With detail text, the dialog grows from detailHeight by as much as the detail area exceeds
    // its minimum.
    const int wantedHeight = detail.isNotEmpty() ? detailHeight + detailAreaHeight() - detailMinimumHeight : plainHeight;
    if (getHeight() != wantedHeight)
    {
        setBounds(getX(), getY(), dialogWidth, wantedHeight);
        resized();
    }
}

void MidiCommunicationDialog::midiCommunicationThreadFinished()
{
    releaseCommunicationLock();
    // The lock is released before the outcome is read, so a failed exchange no longer blocks other
    // users of the ports while its error is shown.
    succeeded = process.isSucceeded(thread->getResult());
    if (succeeded)
    {
        endModalState(0);
        return;
    }
    // The last progress may not have been announced on its own (once a frame at most).
    midiCommunicationProcessChanged();
    showOkButton();
}

void MidiCommunicationDialog::handleAsyncUpdate()
{
    showConnectionError();
}

void MidiCommunicationDialog::showConnectionError()
{
    releaseCommunicationLock();
    auto* manager = MidiDeviceManager::getInstance();
    // The not-found text is chosen only when auto-scan is on and the scanner found nothing; any
    // other failure reports a port that could not be opened.
    const bool nothingFound = manager->isAutoScan() && ! manager->getScanner().isFound();
    statusLabel->setText(CQVWResource::getString(nothingFound ? "ConnectionErrorNotFoundsorvatone"
                                                              : "ConnectionErrorFailedToOpenPort"),
                         juce::dontSendNotification);
    if (detailEditor != nullptr)
        detailEditor->setText({}, false);
    showOkButton();
    // The dialog drops back to the plain height because the detail text has just been cleared.
    setBounds(getX(), getY(), dialogWidth, plainHeight);
    resized();
}

void MidiCommunicationDialog::showOkButton()
{
    okButton->setButtonText(CQVWResource::getString("CommonOK"));
    okButton->setLookAndFeel(&lookAndFeel);
    okButton->setVisible(true);
    okButton->setEnabled(true);
    cancelButton->setVisible(false);
    // Return and Space end the dialog from here; the focus leaves the hidden Cancel (never taken
    // from another program).
    if (auto* peer = getPeer(); peer != nullptr && peer->isFocused())
        okButton->grabKeyboardFocus();
}

// Outside a DocumentWindow this does nothing, and the dialog stays open.
void MidiCommunicationDialog::endModalState(int result)
{
    if (auto* window = findParentComponentOfClass<juce::DocumentWindow>())
        window->exitModalState(result);
}

// Several paths call this (thread end, connection error, cancel during the search, destruction);
// the flag makes only the first call after locking unlock.
void MidiCommunicationDialog::releaseCommunicationLock()
{
    if (! holdsCommunicationLock)
        return;
    holdsCommunicationLock = false;
    MidiDeviceManager::getInstance()->getCommunicationLock().unlock();
}
} // namespace midi
