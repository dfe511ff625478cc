/*
 * Holds both colour schemes in one table that DefaultLookAndFeel walks. The dark column is applied
 * to every row. The standard column is applied only to rows whose flag is true, so a row flagged
 * false keeps whatever colour it already had, and its standard value is never read. The using
 * declarations let each row name its colour id by its class.
 */
#include "ui/window/ColourSchemeTable.h"

namespace x52718_ui
{
using juce::ComboBox;
using juce::GroupComponent;
using juce::Label;
using juce::PopupMenu;
using juce::ProgressBar;
using juce::Slider;
using juce::TextButton;
using juce::TextEditor;
using juce::ToggleButton;
using juce::TreeView;

// The 39 in the type must equal the number of rows. One row too many fails to compile. One row too
// few leaves a zeroed entry at the end, which the dark scheme would still apply, as id 0. Rows are
// applied from top to bottom, so if an id were listed twice, its later row would win.
const std::array<ColourSchemeEntry, 39> colourSchemeTable { {
    { PopupMenu::backgroundColourId, 0xff333333, true, 0x99999999 },
    { PopupMenu::textColourId, 0xffd3d3d3, false, 0 },
    { PopupMenu::headerTextColourId, 0xffd3d3d3, true, 0xff000000 },
    { PopupMenu::highlightedBackgroundColourId, 0xff666666, true, 0x99aaaaaa },
    { PopupMenu::highlightedTextColourId, 0xffffffff, true, 0xff000000 },
    { ToggleButton::textColourId, 0xffd3d3d3, true, 0xff000000 },
    { ToggleButton::tickColourId, 0xff000000, true, 0xff000000 },
    { ToggleButton::tickDisabledColourId, 0xffd3d3d3, true, 0xffffffff },
    { TextButton::buttonColourId, 0x49666666, true, 0x99999999 },
    { TextButton::buttonOnColourId, 0x69999999, true, 0x99dddddd },
    { TextButton::textColourOffId, 0xffffffff, true, 0xff000000 },
    { TextButton::textColourOnId, 0xffffffff, true, 0xff000000 },
    { ProgressBar::backgroundColourId, 0xff333333, true, 0x99999999 },
    { ProgressBar::foregroundColourId, 0xff666666, true, 0x99aaaaaa },
    { TextEditor::backgroundColourId, 0xff333333, true, 0xffffffff },
    { TextEditor::textColourId, 0xffd3d3d3, true, 0xff000000 },
    { TextEditor::highlightColourId, 0xff111111, false, 0 },
    { TextEditor::highlightedTextColourId, 0xffffffff, false, 0 },
    { TextEditor::outlineColourId, 0xff333333, false, 0 },
    { TextEditor::focusedOutlineColourId, 0xff333333, true, 0xffffffff },
    { TextEditor::shadowColourId, 0xff333333, false, 0 },
    { Slider::backgroundColourId, 0xff333333, true, 0xffffffff },
    { Slider::thumbColourId, 0xff666666, true, 0x99aaaaaa },
    { Slider::trackColourId, 0xff666666, true, 0x99aaaaaa },
    { Slider::textBoxTextColourId, 0xffd3d3d3, true, 0xff000000 },
    { Label::textColourId, 0xffffffff, true, 0xff000000 },
    { ComboBox::backgroundColourId, 0xff111111, true, 0xffffffff },
    { ComboBox::textColourId, 0xffd3d3d3, true, 0xff000000 },
    { ComboBox::outlineColourId, 0xff111111, true, 0xff000000 },
    { ComboBox::buttonColourId, 0xff111111, true, 0xffd3d3d3 },
    { ComboBox::arrowColourId, 0xff333333, true, 0xff000000 },
    { TreeView::backgroundColourId, 0xff111111, true, 0xff111111 },
    { TreeView::linesColourId, 0xffd3d3d3, true, 0xffffffff },
    { TreeView::dragAndDropIndicatorColourId, 0xff333333, true, 0xff333333 },
    { TreeView::selectedItemBackgroundColourId, 0xff333333, true, 0xff333333 },
    { TreeView::oddItemsColourId, 0xff111111, true, 0xff111111 },
    { TreeView::evenItemsColourId, 0xff111111, true, 0xff111111 },
    { GroupComponent::outlineColourId, 0xff666666, true, 0xff8e989b },
    { GroupComponent::textColourId, 0xff999999, true, 0xff000000 },
} };
} // namespace x52718_ui
