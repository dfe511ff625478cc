#include "app/FileLayerConnection.h"
#include "midi/MidiCommunicationManager.h"
#include "tests/support/FrameworkAssertions.h"
#include "tests/support/ModalWatchdog.h"
#include "tests/support/OwnHome.h"
#include "tests/support/TestGuards.h"
#include "startup/LayerConnection.h"

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <dlfcn.h>
#include <memory>

namespace
{
// Without a window manager the X server may lack atoms that JUCE looks up only when they exist
// (WM_STATE among them), and showing a window then dies on an X error. Create them before the
// framework connects, through a connection of our own that stays open for the whole run: the
// server forgets its atoms when its last client goes.
void* heldDisplay = nullptr;

void internWindowManagerAtoms()
{
    void* x11 = dlopen("libX11.so.6", RTLD_LAZY | RTLD_LOCAL);
    if (x11 == nullptr)
        return;
    using OpenDisplay = void* (*) (const char*);
    using InternAtom = unsigned long (*) (void*, const char*, int);
    auto openDisplay = reinterpret_cast<OpenDisplay>(dlsym(x11, "XOpenDisplay"));
    auto internAtom = reinterpret_cast<InternAtom>(dlsym(x11, "XInternAtom"));
    // The application's X error handler ignores errors (a request on a window that was just
    // destroyed, say); the framework installs it only in a standalone application, so a test
    // process would otherwise end on such an error. Install the same here.
    using ErrorHandler = int (*)(void*, void*);
    using SetErrorHandler = ErrorHandler (*)(ErrorHandler);
    if (auto setErrorHandler = reinterpret_cast<SetErrorHandler>(dlsym(x11, "XSetErrorHandler")))
        setErrorHandler([](void*, void*) { return 0; });

    if (openDisplay != nullptr && internAtom != nullptr)
        if (void* display = (heldDisplay = openDisplay(nullptr)))
            for (const char* name : { "WM_STATE", "WM_PROTOCOLS", "WM_TAKE_FOCUS", "WM_DELETE_WINDOW", "_NET_WM_PING",
                                      "WM_CHANGE_STATE", "_NET_WM_WINDOW_TYPE", "_NET_WM_STATE", "_NET_WM_STATE_HIDDEN" })
                internAtom(display, name, 0);
}
} // namespace

int main(int argc, char** argv)
{
    internWindowManagerAtoms();

    svtn_test::OwnHome home;
    if (! home.made())
        return 2;

    int result = 0;
    {
        juce::ScopedJuceInitialiser_GUI juce;
        svtn_test::installFrameworkAssertionLog();
        // As the application's start-up does: the file layer reaches the application's state.
        application::connectFileLayer();
        startup::connectLayers();
        ::testing::InitGoogleTest(&argc, argv);
        // No test waits for a person or for ever: see TestGuards and ModalWatchdog.
        ::testing::UnitTest::GetInstance()->listeners().Append(new svtn_test::TestGuards(
            [&home] { home.remove(); }, [] { return std::make_unique<svtn_test::ModalWatchdog>(); }));
        result = RUN_ALL_TESTS();
        // As the application's shutdown does: the live senders must be out of any exchange
        // before the singletons they use go.
        if (auto* communication = x52718_midi::MidiCommunicationManager::getInstanceWithoutCreating())
            communication->stopTransmitters();
        juce::DeletedAtShutdown::deleteAll();
        svtn_test::removeFrameworkAssertionLog();
    }
    return result;
}
