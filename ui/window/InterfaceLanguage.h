#pragma once

namespace x52718_ui
{
// The interface language the views lay themselves out for: 1 for Japanese, 0 for every other
// language. Taken from the user's language code, the same source start-up decides the language
// from.
int getInterfaceLanguage();
} // namespace x52718_ui
