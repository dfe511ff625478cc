#pragma once

namespace midi
{
class DialogWithNoCloseButton;
class MidiCommunicationDialog;
} // namespace midi

namespace svtn_test
{
// The progress dialog of an exchange with the instrument that is on screen, and its window; both
// null when none is.
struct CommunicationDialogOnScreen
{
    midi::DialogWithNoCloseButton* window = nullptr;
    midi::MidiCommunicationDialog* dialog = nullptr;
};
CommunicationDialogOnScreen findCommunicationDialog();
} // namespace svtn_test
