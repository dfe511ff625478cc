#pragma once

#include <thread>

namespace ui
{
// Font work that start-up can do before any window exists, on a worker while the message thread
// sets up the desktop connection, which spends most of its time waiting for the window system:
// - for a Japanese language, which looks for an installed CJK font, the framework's one-time
//   scan of the installed fonts; tens of milliseconds, far longer on a desktop with many fonts.
//   Other interfaces need no installed font before the first paint (see EmbeddedTypeface);
// - the built-in typeface with the shapes of the printable ASCII characters loaded, which the
//   framework otherwise loads one by one during the first layout and paint.
// Nothing may make or use a font or typeface until wait() has returned.
class FontPreparation
{
public:
    FontPreparation();
    // Waits for the work.
    ~FontPreparation();

    void wait();

private:
    std::thread worker;
};
} // namespace ui
