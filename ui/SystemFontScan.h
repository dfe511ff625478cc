#pragma once

#include <thread>

namespace ui
{
// The framework reads the header of every installed font file the first time any typeface is
// made, even one made from the application's own font data. That takes a few milliseconds here
// and far longer on a desktop with many fonts. Start-up runs it on a worker while the message
// thread sets up the desktop connection, which spends most of its time waiting for the window
// system. Nothing may make a font or typeface until wait() has returned.
class SystemFontScan
{
public:
    SystemFontScan();
    // Waits for the scan.
    ~SystemFontScan();

    void wait();

private:
    std::thread worker;
};
} // namespace ui
