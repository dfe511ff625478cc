/*
 * Lays out a modal message with one of three button sets. The constructor builds all four children
 * with a shared look and feel, captions and hides the buttons for the chosen set, and sizes the
 * component to the message. resized() grows the message area and places the buttons under the
 * text. A button click, or y and n, ends the parent dialog window with a Result value.
 */
#include "ui/dialogs/AlertDialogComponent.h"

#include "data/CQVWResource.h"

namespace
{
constexpr int messageLeft = 16;
constexpr int messageTop = 16;
constexpr int messageWidth = 384;
constexpr int messageMinimumHeight = 56;
constexpr int buttonWidth = 88;
constexpr int buttonHeight = 24;
constexpr int buttonGapBelowText = 25;
} // namespace

AlertDialogComponent::AlertDialogComponent(int buttonSetToUse, const juce::String& messageToShow)
    : buttonSet(buttonSetToUse), message(messageToShow)
{
    messageEditor.setMultiLine(true, true);
    messageEditor.setReturnKeyStartsNewLine(false);
    messageEditor.setReadOnly(true);
    messageEditor.setScrollbarsShown(false);
    messageEditor.setCaretVisible(false);
    messageEditor.setPopupMenuEnabled(false);
    // Background, outline and shadow are transparent, so the message reads as plain text on the
    // dialog's own fill.
    for (int id : { juce::TextEditor::backgroundColourId, juce::TextEditor::outlineColourId,
                    juce::TextEditor::shadowColourId })
        messageEditor.setColour(id, juce::Colour(0x00ffffff));
    messageEditor.setText(juce::translate("message"));
    messageEditor.setBounds(messageLeft, messageTop, messageWidth, messageMinimumHeight);
    addAndMakeVisible(messageEditor);

    yesButton.setButtonText(juce::translate("yes"));
    yesButton.setBounds(16, 88, buttonWidth, buttonHeight);
    noButton.setButtonText(juce::translate("no"));
    noButton.setBounds(120, 88, buttonWidth, buttonHeight);
    cancelButton.setButtonText(juce::translate("cancel"));
    for (auto* button : { &yesButton, &noButton, &cancelButton })
    {
        addAndMakeVisible(button);
        button->addListener(this);
    }

    // Every child uses this component's look and feel; the destructor detaches them again.
    for (auto* child : children())
        child->setLookAndFeel(&lookAndFeel);

    // Set before the height is measured at the end of the constructor.
    messageEditor.setText(message);

    if (buttonSet == okCancel)
    {
        yesButton.setButtonText(CQVWResource::getString("CommonOK"));
        cancelButton.setButtonText(CQVWResource::getString("CommonCancel"));
        noButton.setVisible(false);
    }
    else if (buttonSet == yesNoCancel)
    {
        yesButton.setButtonText(CQVWResource::getString("CommonYes"));
        noButton.setButtonText(CQVWResource::getString("CommonNo"));
        cancelButton.setButtonText(CQVWResource::getString("CommonCancel"));
    }
    else
    {
        // Any other value, okOnly included, gives the single OK button.
        setupOkButton();
    }

    // The first setSize fixes the width at 420; the second sets the height from the wrapped
    // message. For example, a 40-pixel text height gives 16 + 24 + 40 + 41 = 121.
    setSize(420, 120);
    setSize(getWidth(), messageTop + buttonHeight + messageEditor.getTextHeight() + 41);
}

AlertDialogComponent::~AlertDialogComponent()
{
    for (auto* child : children())
        child->setLookAndFeel(nullptr);
}

void AlertDialogComponent::setupOkButton()
{
    yesButton.setButtonText(CQVWResource::getString("CommonOK"));
    noButton.setVisible(false);
    cancelButton.setVisible(false);
}

juce::Array<juce::Component*> AlertDialogComponent::children()
{
    return { &messageEditor, &yesButton, &noButton, &cancelButton };
}

void AlertDialogComponent::paint(juce::Graphics& g)
{
    g.fillAll(x52718_ui::DefaultLookAndFeel::isDarkDevice() ? juce::Colour(0xff333333) : juce::Colours::white);
}

void AlertDialogComponent::resized()
{
    const int textHeight = messageEditor.getTextHeight();

    // The message area grows with a long message instead of cutting it off; the buttons sit
    // below the end of the text.
    const auto border = messageEditor.getBorder();
    // For example, 100 pixels of text with a 4-pixel top and bottom border give 104, while a
    // one-line message keeps the 56-pixel minimum.
    messageEditor.setSize(messageWidth, juce::jmax(messageMinimumHeight, textHeight + border.getTopAndBottom()));

    // Cancel's x is measured from the component's right edge here, then replaced below for the
    // question and OK/Cancel sets; with OK only it is hidden.
    cancelButton.setBounds(getWidth() - 104, 88, buttonWidth, buttonHeight);
    // For example, 20 pixels of text put the buttons at 16 + 20 + 25 = 61.
    const int buttonY = messageTop + textHeight + buttonGapBelowText;
    for (auto* button : { &yesButton, &noButton, &cancelButton })
        button->setTopLeftPosition(button->getX(), buttonY);

    const int right = messageEditor.getRight();
    if (buttonSet == yesNoCancel)
    {
        yesButton.setTopLeftPosition(messageLeft, buttonY);
        noButton.setTopLeftPosition(messageLeft + 104, buttonY);
        cancelButton.setTopLeftPosition(right - buttonWidth, buttonY);
    }
    else if (buttonSet == okCancel)
    {
        // OK at the right, Cancel to its left.
        yesButton.setTopLeftPosition(right - buttonWidth, buttonY);
        // 192 is two button widths plus 16, so Cancel ends 16 pixels left of OK.
        cancelButton.setTopLeftPosition(right - 192, buttonY);
    }
    else
    {
        yesButton.setTopLeftPosition(right - buttonWidth, buttonY);
    }
}

void AlertDialogComponent::buttonClicked(juce::Button* button)
{
    // Cancel, or any other button, gives cancelResult.
    int result = cancelResult;
    if (button == &yesButton)
        result = yesResult;
    else if (button == &noButton)
        result = noResult;

    if (auto* dialog = findParentComponentOfClass<juce::DialogWindow>())
        dialog->exitModalState(result);
}

bool AlertDialogComponent::keyPressed(const juce::KeyPress& key)
{
    // Only a yes/no question takes letters, and never with Command or Alt held, so shortcuts pass
    // on.
    if (buttonSet != yesNoCancel || key.getModifiers().isCommandDown() || key.getModifiers().isAltDown())
        return false;
    const auto letter = juce::CharacterFunctions::toLowerCase(key.getTextCharacter());
    // The key code is checked as well, so the key works even when the press carries no text
    // character.
    if (letter == 'y' || key.isKeyCode('Y'))
        yesButton.triggerClick();
    else if (letter == 'n' || key.isKeyCode('N'))
        noButton.triggerClick();
    else
        return false;
    return true;
}
