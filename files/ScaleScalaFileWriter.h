#pragma once

// The scale export is written once with the octave export.
#include "files/TuningScalaFileWriter.h"
