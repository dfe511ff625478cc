#pragma once

#include "files/FileResultCodes.h"

namespace x52718_file
{
// Short names of the two results every reader shares: the file was read, or it could not be
// opened.
constexpr int readOk = FileReadError::NoError;
constexpr int cannotOpen = FileReadError::OpenFile;
} // namespace x52718_file
