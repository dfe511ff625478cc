/*
 * Defines the extension strings declared in the header as globals, each with its leading dot.
 */
#include "files/FileExtensions.h"

// These are built during static initialisation, so another file's static initialiser must not read
// them, because the order between files is unspecified.
const juce::String LibraryFileExtension(".svtnlib");
const juce::String ProgramFileExtension(".svtnprog");
const juce::String TuneScaleFileExtension(".svtntuns");
const juce::String KltvTuneScaleFileExtension(".kltvtuns");
const juce::String QxTuneScaleFileExtension(".svtnqxtuns");
const juce::String TuneOctFileExtension(".svtntuno");
const juce::String KltvTuneOctFileExtension(".kltvtuno");
const juce::String QxTuneOctFileExtension(".svtnqxtuno");
const juce::String AllDataFileExtension(".svtne_all");
const juce::String PresetFileExtension(".svtnpreset");
const juce::String InstalledPresetFileExtension(".isvtnpreset");
const juce::String ScalaScaleFileExtension(".scl");
const juce::String ScalaKeyboardMapFileExtension(".kbm");
