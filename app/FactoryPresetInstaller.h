#pragma once

#include <cstddef>

// Installs a preset library held in memory into the preset folder. The bytes go to a uniquely
// named hidden file in the user's own preferences folder (never a fixed name in the shared
// temporary folder, where another user could have put something), made only where nothing is at
// that name, which is installed and then deleted. True when the library was installed; failures are otherwise silent.
bool installPresetLibraryFromMemory(const void* data, std::size_t size);
