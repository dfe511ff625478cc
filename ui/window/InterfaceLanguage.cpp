#include "ui/window/InterfaceLanguage.h"

#include "platform/LanguageCode.h"
#include "ui/window/TypefaceResolvingLookAndFeel.h"

namespace x52718_ui
{
int getInterfaceLanguage()
{
    // Drawn without a font that has their characters, Japanese texts would be rows of empty
    // boxes: without one the interface stays English.
    return platform::getLanguageCode() == "ja" && ui::TypefaceResolvingLookAndFeel::isCjkFontInstalled() ? 1 : 0;
}
} // namespace x52718_ui
