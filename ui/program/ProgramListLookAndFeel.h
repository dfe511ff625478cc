#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace x52718_ui
{
// The program table's scroll bars and header background, dark for the dark instrument (member
// code 8), and the window's focus ring. The member code is read at every draw, so the table follows it at its next repaint.
class ProgramListLookAndFeel : public juce::LookAndFeel_V3
{
public:
    ProgramListLookAndFeel() = default;

    void drawScrollbarButton(juce::Graphics& g, juce::ScrollBar& scrollBar, int width, int height,
                             int direction, bool isScrollbarVertical, bool isMouseOverButton,
                             bool isButtonDown) override;
    void drawScrollbar(juce::Graphics& g, juce::ScrollBar& scrollBar, int x, int y, int width, int height,
                       bool isScrollbarVertical, int thumbStartPosition, int thumbSize, bool isMouseOver,
                       bool isMouseDown) override;
    void drawTableHeaderBackground(juce::Graphics& g, juce::TableHeaderComponent& header) override;
    std::unique_ptr<juce::FocusOutline> createFocusOutlineForComponent(juce::Component&) override;
};
} // namespace x52718_ui
