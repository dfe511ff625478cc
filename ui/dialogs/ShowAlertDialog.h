#pragma once

#include <juce_core/juce_core.h>

// Shows the message with one OK button in a modal dialog under the title and waits until it is
// closed. Only one modal dialog is open at a time: while another one is open the message is
// dropped, unless that dialog's own action raised it (ui::ModalDialogState), when it opens above
// the dialog. Message thread only.
void showAlertDialog(const juce::String& title, const juce::String& message);
