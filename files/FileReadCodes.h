#pragma once

namespace x52718_file
{
// The codes that every file reader shares: the file was read, or it could not be opened. Each
// reader adds the codes of its own faults.
constexpr int readOk = 0;
constexpr int cannotOpen = 1;
} // namespace x52718_file
