#pragma once

namespace startup
{
// Hands the lower layers what only the higher ones can do: the view that follows an exchange,
// the file operations' questions and alerts, and what the commands ask of the application.
// Called at start, before any window, exchange or command.
void connectLayers();
} // namespace startup
