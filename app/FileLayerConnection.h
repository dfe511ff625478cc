#pragma once

namespace application
{
// Gives the file layer what it needs of the application without knowing it: the Scala import and
// export reach the tuning editor's selected slot and edit buffers, and the preset folder is found
// beside the preferences file. Called at start, before any file is read or written.
void connectFileLayer();
} // namespace application
