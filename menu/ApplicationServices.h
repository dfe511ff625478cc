#pragma once

namespace x52718_menu
{
// What the commands ask of the application, whose object and start-up sit above them: the Exit
// command quits as the window's close button does, and the Preferences command applies what it
// changed as the start does. The start-up fills it in (startup::connectLayers). Message thread
// only.
class ApplicationServices
{
public:
    virtual ~ApplicationServices() = default;

    // The test before every quit: true when the application may quit now.
    virtual bool confirmQuit() = 0;
    // Ends the message loop.
    virtual void quitApplication() = 0;
    // Copies the MIDI port preferences into the device manager.
    virtual void applyMidiPreferences() = 0;
    // Sizes the list fonts from the program list's row height and announces the change.
    virtual void applyProgramListHeight() = 0;

    // The services in use; nullptr before the start-up has handed them over.
    static ApplicationServices* get() noexcept { return current; }
    static void set(ApplicationServices* services) noexcept { current = services; }

private:
    static inline ApplicationServices* current = nullptr;
};
} // namespace x52718_menu
