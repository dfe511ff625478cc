#pragma once

// The octave export is written once with the scale export.
#include "files/TuningScalaFileWriter.h"
