#include "app/TuningTabState.h"

// Starts at 0: the tuning tab is not in front at startup.
juce::uint8 tuningTabShown = 0;
