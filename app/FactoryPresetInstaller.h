#pragma once

#include <cstddef>

// Installs a preset library held in memory into the preset folder: the bytes are checked and
// written as the installed copy directly, with no temporary file anywhere. An installed copy that
// holds these bytes already is left alone. True when the library is installed; failures are
// otherwise silent.
bool installPresetLibraryFromMemory(const void* data, std::size_t size);
