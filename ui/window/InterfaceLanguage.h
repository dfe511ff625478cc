#pragma once

namespace x52718_ui
{
// The interface language the texts are chosen and the views laid out for: 1 for Japanese, 0 for
// every other language. Japanese when the user's language code is "ja" and an installed font can
// draw Japanese; start-up decides the language from it. For a Japanese language code the first
// call scans the installed fonts.
int getInterfaceLanguage();
} // namespace x52718_ui
