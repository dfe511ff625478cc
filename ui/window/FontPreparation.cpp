#include "ui/window/FontPreparation.h"

#include "platform/LanguageCode.h"
#include "ui/window/TypefaceResolvingLookAndFeel.h"

namespace ui
{
FontPreparation::FontPreparation()
    : worker([japanese = platform::getLanguageCode() == "ja"] {
          // Only a Japanese language looks among the installed fonts (for a CJK one).
          if (japanese)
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
