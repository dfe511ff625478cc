/*
 * Fuzz target that writes all input bytes except the first to the process's scratch file. It hands
 * that file to one of four readers, chosen by the first byte.
 */
#include "data/PresetData.h"
#include "files/PresetFileReader.h"
#include "files/ProgramFileReader.h"
#include "files/TuneOctFileReader.h"
#include "files/TuneScaleFileReader.h"
#include "fuzz/FuzzTargets.h"

#include <memory>

// The other container files; the first byte picks the reader, the rest is the file.
int fuzz::containerFile(const uint8_t* data, size_t size)
{
    // An empty input has no selector byte, and returning here also keeps size - 1 from wrapping
    // around.
    if (size == 0)
        return 0;
    const auto file = scratchFile(data + 1, size - 1, ".container");
    // The selector is taken modulo 4. A first byte of 6 gives 2 and the tuning-octave reader,
    // while 3, 7 or 255 all reach the preset reader.
    switch (data[0] % 4)
    {
        case 0:
        {
            x52718_data::ProgramData program;
            x52718_file::ProgramFileReader(&program).read(file);
            break;
        }
        case 1:
        {
            x52718_data::TuneScaleData scale;
            x52718_file::TuneScaleFileReader(&scale).read(file);
            break;
        }
        case 2:
        {
            x52718_data::TuneOctData octave;
            x52718_file::TuneOctFileReader(&octave).read(file);
            break;
        }
        default:
        {
            auto preset = std::make_unique<x52718_data::PresetData>();
            x52718_file::PresetFileReader(preset.get()).read(file);
            break;
        }
    }
    return 0;
}
