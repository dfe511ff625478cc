/*
 * Deletes the preset file manager, if one exists, then deletes the preset folder and all its
 * contents.
 */
#include "tests/support/FreshPresetFolder.h"

#include "files/PresetFileManager.h"

namespace svtn_test
{
void FreshPresetFolder::remove()
{
    delete x52718_file::PresetFileManager::getInstanceWithoutCreating();
    x52718_file::PresetFileManager::getPresetFolder().deleteRecursively();
}
} // namespace svtn_test
