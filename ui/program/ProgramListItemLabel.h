#pragma once

#include "ui/program/ProgramListItemMouseListenerHolder.h"

// The name cell: a single click selects (and a press-and-move drags) through its listeners, a
// double-click opens the rename editor.
class ProgramListItemLabel : public juce::Label, public ProgramListItemMouseListenerHolder
{
public:
    ProgramListItemLabel();

    void setSelected(bool isSelected);
    bool isSelected() const noexcept { return selected; }

    int row = 0;

    void mouseDown(const juce::MouseEvent& e) override { callItemMouseDown(this, e); }
    void mouseDrag(const juce::MouseEvent& e) override { callItemMouseDrag(this, e); }
    void mouseUp(const juce::MouseEvent& e) override { callItemMouseUp(this, e); }

protected:
    void editorShown(juce::TextEditor* editor) override;
    void editorAboutToBeHidden(juce::TextEditor* editor) override;

private:
    bool selected = false;
};
