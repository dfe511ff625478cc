#pragma once

#include "data/TuneOctData.h"
#include "data/TuneScaleData.h"
#include "data/TuningKind.h"
#include "files/FileReader.h"

namespace x52718_file
{
// Reads the first tuning of the kind in a file (the sibling models' too); the target keeps its
// texts.
template <x52718_data::TuneKind kind>
class TuningFileReader : public file::FileReader
{
public:
    using Record = x52718_data::TuneRecord<kind>;

    explicit TuningFileReader(Record* recordToFill) : file::FileReader(recordToFill) {}
    ~TuningFileReader() override = default;

    int read(const juce::File& file) override;
};

extern template class TuningFileReader<x52718_data::TuneKind::scale>;
extern template class TuningFileReader<x52718_data::TuneKind::octave>;
} // namespace x52718_file
