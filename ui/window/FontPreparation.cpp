#include "ui/window/FontPreparation.h"

#include "ui/window/InterfaceLanguage.h"
#include "ui/window/TypefaceResolvingLookAndFeel.h"

namespace ui
{
FontPreparation::FontPreparation()
    : worker([japanese = x52718_ui::getInterfaceLanguage() == 1] {
          // Only a Japanese interface looks among the installed fonts (for a CJK one).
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
