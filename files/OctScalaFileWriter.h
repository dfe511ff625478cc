#pragma once

#include "files/FileWriter.h"

#include <juce_core/juce_core.h>

namespace x52718_file
{
// Exports the user octave of the selected tuning slot (octave 0 while a scale slot is selected)
// as a Scala scale of 12 notes.
class OctScalaFileWriter : public file::FileWriter
{
public:
    OctScalaFileWriter();
    ~OctScalaFileWriter() override = default;

    // A write result code: NoError written, DeleteFile the existing file cannot be replaced,
    // OpenFile the target cannot be opened, WriteData writing failed.
    int write(const juce::File& target) override;

    // The cents value of pitch class 0 of the octave last exported; the keyboard-map export
    // that follows a scale export reads it.
    static float octaveExportOffset;
};
} // namespace x52718_file
