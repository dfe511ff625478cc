#include "ui/dialogs/DesktopFileChooser.h"

#include "base/Utf8Text.h"
#include "platform/ChooserProcess.h"
#include "platform/ModalEventLoop.h"
#include "platform/ResolvedName.h"
#include "platform/X11ForeignWindows.h"
#include "platform/X11WindowClass.h"

namespace ui
{
DesktopFileChooser* DesktopFileChooser::running = nullptr;

namespace
{
using Answer = DesktopFileChooser::Answer;

Answer answerOf(const platform::ChooserProcess::Ending& ending, const juce::File& folder)
{
    if (ending.outputCut || ! ending.exited)
        return { Answer::Kind::failed, {}, {} };
    const auto& output = ending.output;
    const auto lineEnd = output.find_last_not_of("\r\n");
    const auto path = output.substr(0, lineEnd == std::string::npos ? 0 : lineEnd + 1);
    if (ending.code == platform::DesktopChooserCommand::cancelStatus && path.empty())
        return { Answer::Kind::cancelled, {}, {} };
    // One path, on one line: two lines are two names, or one that holds a line break, which the
    // output cannot tell apart.
    if (ending.code != 0 || path.empty() || path.find('\n') != std::string::npos)
        return { Answer::Kind::failed, {}, {} };
    if (path.find('\0') != std::string::npos || ! data::utf8::isValid(path.data(), path.size()))
        return { Answer::Kind::unusableName, {}, data::utf8::readable(path.data(), path.size()) };
    // A name without a folder is in the folder the chooser started in; a ".." in it goes up from
    // where the links before it lead, as the chooser, which showed that folder, meant it.
    const auto resolved = platform::resolveNameIn(folder, path);
    if (! resolved.file)
        return { Answer::Kind::unreachableName, {}, resolved.shown };
    return { Answer::Kind::chosen, *resolved.file, {} };
}
} // namespace

DesktopFileChooser::DesktopFileChooser(platform::DesktopChooserCommand chooserCommand)
    : command(std::move(chooserCommand))
{
    setWantsKeyboardFocus(false);
}

DesktopFileChooser::Answer DesktopFileChooser::run(const juce::String& title, const juce::String& patterns, bool save,
                                                   const juce::File& folder)
{
    platform::DesktopChooserCommand::Request request;
    request.title = title;
    request.patterns = patterns;
    request.save = save;
    request.startFolder = folder;
    auto* owner = platform::findOwnerForNewWindow(nullptr);
    if (owner != nullptr)
        request.parentWindow = (juce::uint64)(juce::pointer_sized_uint) owner->getNativeHandle();

    // Ended from here unless the program answers first.
    Answer answer { Answer::Kind::cancelled, {}, {} };
    platform::ChooserProcess chooser(
        command.arguments(request), request.startFolder,
        [this, &answer, folder](const platform::ChooserProcess::Ending& ending) {
            answer = answerOf(ending, folder);
            exitModalState(0);
        },
        command.environmentChanges());
    if (! chooser.hasStarted())
        return { Answer::Kind::failed, {}, {} };
    running = this;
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
    running = nullptr;
    return answer;
}

bool DesktopFileChooser::cancelTopmost(juce::Component& topmost)
{
    if (running == nullptr || &topmost != static_cast<juce::Component*>(running))
        return false;
    // The program is killed as this chooser's run ends.
    running->exitModalState(0);
    return true;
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
