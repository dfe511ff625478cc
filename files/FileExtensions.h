#pragma once

#include <juce_core/juce_core.h>

// The file-name extension of every kind of file the application handles. Extension tests
// compare without regard to case.
extern const juce::String LibraryFileExtension;
extern const juce::String ProgramFileExtension;
extern const juce::String TuneScaleFileExtension;
extern const juce::String KltvTuneScaleFileExtension;
extern const juce::String QxTuneScaleFileExtension;
extern const juce::String TuneOctFileExtension;
extern const juce::String KltvTuneOctFileExtension;
extern const juce::String QxTuneOctFileExtension;
extern const juce::String AllDataFileExtension;
extern const juce::String PresetFileExtension;
extern const juce::String InstalledPresetFileExtension;
extern const juce::String ScalaScaleFileExtension;
extern const juce::String ScalaKeyboardMapFileExtension;
