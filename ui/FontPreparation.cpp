/*
 * Enumerates the system typefaces and prepares the built-in one on a background thread, which
 * wait() or the destructor joins.
 */
#include "ui/FontPreparation.h"

#include "ui/TypefaceResolvingLookAndFeel.h"

namespace ui
{
FontPreparation::FontPreparation()
    : worker([] {
          juce::Font::findAllTypefaceNames();
          TypefaceResolvingLookAndFeel::prepareBuiltInTypeface();
      })
{
}

FontPreparation::~FontPreparation()
{
    wait();
}

void FontPreparation::wait()
{
    if (worker.joinable())
        worker.join();
}
} // namespace ui
