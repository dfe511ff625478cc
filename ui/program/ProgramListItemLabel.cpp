#include "ui/program/ProgramListItemLabel.h"

#include "ui/program/ProgramListItemColours.h"

ProgramListItemLabel::ProgramListItemLabel()
{
    setColour(juce::Label::textColourId, juce::Colour(0xff808080));
    setColour(juce::Label::backgroundColourId, juce::Colours::transparentBlack);
    setColour(juce::Label::outlineColourId, juce::Colours::transparentBlack);
    // Double-click only; losing the focus throws an unfinished rename away.
    setEditable(false, true, true);
    // The list takes the focus for a click on a name, as for one anywhere in its rows: the list
    // is the Tab stop, and the framework's label would take the focus for itself.
    setWantsKeyboardFocus(false);
}

void ProgramListItemLabel::setSelected(bool isSelected)
{
    selected = isSelected;
    if (findColour(juce::Label::textColourId) != ui::programListItemTextColour(selected))
    {
        setColour(juce::Label::textColourId, ui::programListItemTextColour(selected));
        repaint();
    }
}

void ProgramListItemLabel::editorShown(juce::TextEditor* textEditor)
{
    juce::Label::editorShown(textEditor);
    textEditor->setColour(juce::TextEditor::textColourId, juce::Colours::white);
    textEditor->setColour(juce::TextEditor::highlightColourId, juce::Colour(0xff555555));
    textEditor->setColour(juce::TextEditor::highlightedTextColourId, juce::Colours::white);
    for (auto id : { juce::TextEditor::backgroundColourId, juce::TextEditor::outlineColourId,
                     juce::TextEditor::focusedOutlineColourId, juce::TextEditor::shadowColourId })
        textEditor->setColour(id, juce::Colours::transparentBlack);
    // Existing text is re-applied so it takes the new colour.
    textEditor->applyColourToAllText(juce::Colours::white);
}

void ProgramListItemLabel::editorAboutToBeHidden(juce::TextEditor* textEditor)
{
    juce::Label::editorAboutToBeHidden(textEditor);
    setColour(juce::Label::textColourId, ui::programListItemTextColour(selected));
}
