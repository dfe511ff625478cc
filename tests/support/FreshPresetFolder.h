#pragma once

namespace svtn_test
{
// Removes the preset folder's manager and the preset folder on disk when it is made and when it
// goes, so that a test that installs preset libraries starts as on a first start and leaves none.
class FreshPresetFolder
{
public:
    FreshPresetFolder() { remove(); }
    ~FreshPresetFolder() { remove(); }
    FreshPresetFolder(const FreshPresetFolder&) = delete;
    FreshPresetFolder& operator=(const FreshPresetFolder&) = delete;

    static void remove();
};
} // namespace svtn_test
