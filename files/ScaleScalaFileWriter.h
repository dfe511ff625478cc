#pragma once

#include "files/FileWriter.h"

#include <juce_core/juce_core.h>

namespace x52718_file
{
// Exports the user scale of the selected tuning slot (scale 0 while an octave slot is selected)
// as a Scala scale of 128 notes.
class ScaleScalaFileWriter : public file::FileWriter
{
public:
    ScaleScalaFileWriter();
    ~ScaleScalaFileWriter() override = default;

    // A write result code: NoError written, DeleteFile the existing file cannot be replaced,
    // OpenFile the target cannot be opened, WriteData writing failed.
    int write(const juce::File& target) override;

    // The cents value of note 0 of the scale last exported; the keyboard-map export that follows
    // a scale export reads it.
    static float scaleExportOffset;
};
} // namespace x52718_file
