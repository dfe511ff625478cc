// The library fixture of the editing tests, shared rather than copied: this folder builds its own
// test program.
#include "tests/app/EditsFixture.cpp"
