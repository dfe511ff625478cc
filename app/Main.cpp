#include "app/sorvatoneLibrarianApplication.h"
#include "platform/TerminationSignals.h"

// Before the framework starts any thread.
static const bool terminationSignalsBlocked = platform::blockTerminationSignals();

START_JUCE_APPLICATION(sorvatoneLibrarianApplication)
