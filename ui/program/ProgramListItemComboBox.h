#pragma once

#include "ui/program/ProgramListItemComboBoxLookAndFeel.h"
#include "ui/program/ProgramListItemMouseListenerHolder.h"

#include <memory>

// The scale-set cell: a single click selects (and a press-and-move drags) through its listeners, a
// double-click opens the list. It never takes the keyboard focus, so that the arrow keys stay with
// the table: a focused combo box steps its choice with them, and after its list had closed, Up and
// Down changed the program's scale set instead of moving the selection. It owns its
// look-and-feel, made for one member code.
class ProgramListItemComboBox : public juce::ComboBox, public ProgramListItemMouseListenerHolder
{
public:
    ProgramListItemComboBox();
    ~ProgramListItemComboBox() override;

    void setSelected(bool isSelected);
    bool isSelected() const noexcept { return selected; }

    // Replaces the look-and-feel when the member code differs from the one it was made for.
    void followMemberCode(int memberCode);

    int row = 0;
    // The choice id the view last put into it for row; a different selected id is the user's.
    int shownId = 0;

    void mouseDown(const juce::MouseEvent& e) override { callItemMouseDown(this, e); }
    void mouseDrag(const juce::MouseEvent& e) override { callItemMouseDrag(this, e); }
    void mouseUp(const juce::MouseEvent& e) override { callItemMouseUp(this, e); }
    void mouseDoubleClick(const juce::MouseEvent& e) override { juce::ComboBox::mouseDown(e); }
    void focusGained(juce::Component::FocusChangeType) override {}
    void focusLost(juce::Component::FocusChangeType) override {}

private:
    bool selected = false;
    std::unique_ptr<ProgramListItemComboBoxLookAndFeel> lookAndFeel;
    int lookAndFeelMemberCode = -1;
};
