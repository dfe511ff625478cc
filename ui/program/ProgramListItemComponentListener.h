#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Listens to the name labels and scale-set combo boxes of the program table.
class ProgramListItemComponentListener : public juce::Label::Listener, public juce::ComboBox::Listener
{
};
