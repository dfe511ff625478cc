#include "ui/dialogs/DesktopFileChooser.h"

#include "platform/ChooserProcess.h"
#include "platform/ModalEventLoop.h"
#include "platform/X11ForeignWindows.h"
#include "platform/X11WindowClass.h"

namespace ui
{
DesktopFileChooser::DesktopFileChooser(platform::DesktopChooserCommand chooserCommand)
    : command(std::move(chooserCommand))
{
    setWantsKeyboardFocus(false);
}

juce::File DesktopFileChooser::run(const juce::String& title, const juce::String& patterns, bool save)
{
    platform::DesktopChooserCommand::Request request;
    request.title = title;
    request.patterns = patterns;
    request.save = save;
    request.startFolder = juce::File::getSpecialLocation(juce::File::userHomeDirectory);
    auto* owner = platform::findOwnerForNewWindow(nullptr);
    if (owner != nullptr)
        request.parentWindow = (juce::uint64) (juce::pointer_sized_uint) owner->getNativeHandle();

    std::optional<juce::String> answer;
    platform::ChooserProcess chooser(command.arguments(request), request.startFolder, [this, &answer](auto output) {
        answer = std::move(output);
        exitModalState(0);
    });
    if (! chooser.hasStarted())
        return {};
    chooserProcessId = chooser.getProcessId();
    parentWindow = request.parentWindow;
    attached = false;
    startTimer(100);

    // In the modal stack as a part of the window the chooser belongs to, of no size. The
    // framework brings a modal component's window to the front when a window it blocks comes up;
    // a modal component of no window of its own sent it from one blocked dialog to the next
    // without end. Without a window (none on the screen) it is never shown: entering the modal
    // state makes a component visible, and the modal manager ends the state of one that becomes
    // visible without showing, so it is made visible first.
    if (owner != nullptr)
    {
        auto& window = owner->getComponent();
        auto* resizable = dynamic_cast<juce::ResizableWindow*>(&window);
        // A window's own children are its frame; what it shows is its content's.
        auto* content = resizable != nullptr ? resizable->getContentComponent() : nullptr;
        (content != nullptr ? *content : window).addChildComponent(*this);
    }
    setBounds({});
    setInterceptsMouseClicks(false, false);
    setVisible(true);
    enterModalState(false);
    platform::runModalLoop(*this);
    // A quit ended the loop before the chooser did: the chooser goes with this function.
    if (isCurrentlyModal(false))
        exitModalState(0);
    if (auto* parent = getParentComponent())
        parent->removeChildComponent(this);
    cancelPendingUpdate();
    stopTimer();
    chooserProcessId = 0;

    const auto path = answer.value_or(juce::String()).trimCharactersAtEnd("\r\n");
    if (path.isEmpty())
        return {};
    return request.startFolder.getChildFile(path);
}

void DesktopFileChooser::inputAttemptWhenModal()
{
    triggerAsyncUpdate();
}

bool DesktopFileChooser::keyPressed(const juce::KeyPress&)
{
    // Keys meant for a window under the chooser reach the top modal component: none goes through.
    triggerAsyncUpdate();
    return true;
}

void DesktopFileChooser::handleAsyncUpdate()
{
    // After the event that asked for it: the framework's own answer to that event (the focus
    // for the window under the chooser) has gone to the window manager first.
    platform::activateWindowsOfProcess(chooserProcessId);
}

void DesktopFileChooser::timerCallback()
{
    if (! attached && parentWindow != 0)
        attached = platform::attachWindowsOfProcess(chooserProcessId, (unsigned long) parentWindow);
    if (juce::Process::isForegroundProcess())
        platform::activateWindowsOfProcess(chooserProcessId);
}
} // namespace ui
