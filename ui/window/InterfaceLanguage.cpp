#include "ui/window/InterfaceLanguage.h"

#include "data/CQVWResource.h"
#include "platform/LanguageCode.h"
#include "ui/window/TypefaceResolvingLookAndFeel.h"

namespace
{
// The texts sit below the windows and cannot ask the fonts themselves; every program that has
// this layer hands them the test before its main runs.
[[maybe_unused]] const bool fontCheckHandedIn = (CQVWResource::setJapaneseFontCheck(&ui::TypefaceResolvingLookAndFeel::isCjkFontInstalled), true);
} // namespace

namespace x52718_ui
{
int getInterfaceLanguage()
{
    // Drawn without a font that has their characters, Japanese texts would be rows of empty
    // boxes: without one the interface stays English.
    return platform::getLanguageCode() == "ja" && ui::TypefaceResolvingLookAndFeel::isCjkFontInstalled() ? 1 : 0;
}
} // namespace x52718_ui
