#include "ui/window/InterfaceLanguage.h"

#include "platform/LanguageCode.h"

namespace x52718_ui
{
int getInterfaceLanguage()
{
    return platform::getLanguageCode() == "ja" ? 1 : 0;
}
} // namespace x52718_ui
