#pragma once

#include <array>

// The message key of every read result code (index = code) and of every write result code.
extern const std::array<const char*, 34> ReadErrorKeys;
extern const std::array<const char*, 4> WriteErrorKeys;
