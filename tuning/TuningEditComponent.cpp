/*
 * Builds and runs the tuning editor page: slot buttons, twelve keys of note and cent boxes, the
 * page strip with its selectors and note lights, the key lights and the command buttons. The
 * constructor creates every child before it stacks, focuses or refreshes them, since those steps
 * walk all the arrays. A slot change, a page change or a data change takes the same path: select
 * the slot, reset the note boxes' ranges, clear the pitch-class lights, mark the slot buttons,
 * then refresh the boxes at once. The async update repaints only when refreshDue is set and
 * commits the tuning when storeOnRefresh is set.
 */
#include "tuning/TuningEditComponent.h"

#include "app/CurrentTuneOctData.h"
#include "app/CurrentTuneScaleData.h"
#include "app/DataChangeBroadcaster.h"
#include "app/LiveTuningSends.h"
#include "app/TuningState.h"
#include "app/TuningTabState.h"
#include "menu/ApplicationMenuManager.h"
#include "menu/CommandIds.h"
#include "midi/MidiDeviceManager.h"
#include "app/NoteOnOffReceiver.h"
#include "resources/Artwork.h"
#include "tuning/TuningEditOperations.h"
#include "tuning/TuningEntry.h"
#include "ui/window/FontLibrary.h"

using TuningEditor::TuningEditOperations;
using TuningEditor::TuningEntry;
using Box = TuningEditor::TuningKeyEditor::Box;

namespace
{
// Box positions: white keys lower, black keys higher; each cent box 32 above and 3 right of
// its key's note box.
constexpr std::array<int, 12> noteBoxX { { 69, 94, 133, 172, 197, 261, 286, 325, 357, 389, 428, 453 } };
// Black keys sit at 240 and white keys at 320, index for index with blackKey; for example, key 1
// is black and sits at 240.
constexpr std::array<int, 12> noteBoxY { { 320, 240, 320, 240, 320, 320, 240, 320, 240, 320, 240, 320 } };
// Decides white text for a key's boxes (as does the dark scheme) in setUpKeyBoxes and
// updateSliders.
constexpr std::array<bool, 12> blackKey { { false, true, false, true, false, false, true, false, true, false, true, false } };
constexpr int noteBoxWidth = 38;
constexpr int centBoxWidth = 32;
constexpr int boxHeight = 18;
constexpr int centBoxOffsetX = 3;
// Example: key 0's note box is at (69, 320), so its cent box is at (72, 288).
constexpr int centBoxOffsetY = 32;
constexpr int buttonWidth = 80;
constexpr int buttonHeight = 24;
// Used by both the scale row and the octave row; resized indexes both rows of buttons with it, so
// each row needs at least six buttons.
constexpr std::array<int, 6> slotButtonX { { 55, 148, 241, 335, 428, 521 } };
// RECEIVE, WRITE, INITIALIZE and TEMPLATE beside the keyboard.
constexpr int commandButtonX = 521;
// Indexed in the order that commandButtons returns: receive, write, initialize, template.
constexpr std::array<int, 4> commandButtonY { { 163, 198, 286, 325 } };
// Below the strip: the selectors start at 364 and are 16 high, ending at 380, and the labels start
// at 385.
constexpr int pageLabelY = 385;
constexpr int pageLabelWidth = 27;
constexpr int pageLabelHeight = 15;
constexpr int scaleRowY = 40;
constexpr int octaveRowY = 104;
constexpr int stripX = 55;
constexpr int stripY = 364;
constexpr int keyboardX = 55;
constexpr int keyboardY = 163;
// One text per page; label i names page i, so pageLabels must not hold more than eleven labels.
const char* const pageLabelTexts[11] = { "C-1", "C 0", "C 1", "C 2", "C 3", "C 4", "C 5", "C 6", "C 7", "C 8", "C 9" };

// For the labels of every page but the current one.
const juce::Colour pageLabelFaded(0x80FFFFFF);
// Hides the boxes of keys that lie above note 127.
const juce::Colour invisible(0x00FFFFFF);

// The untranslated caption goes to the constructor, and the translated caption becomes the shown
// text.
std::unique_ptr<ui::ImageTextButton> makeButton(const juce::String& caption)
{
    auto button = std::make_unique<ui::ImageTextButton>(caption);
    button->setButtonText(juce::translate(caption));
    return button;
}
} // namespace

TuningEditComponent::TuningEditComponent()
    : buttonPicture(artwork::getImage("Tuning/Button")), pressedPicture(artwork::getImage("Tuning/ButtonPressed"))
{
    addButtons();
    addKeyBoxes();
    addPageLabels();
    addTemplateButton();
    setUpKeyBoxes();
    addStripAndLights();
    connectCommandButtons();
    // Must follow addStripAndLights, because it raises the boxes above selectors that must already
    // exist.
    stackBoxesOverTheStrip();

    // Lets keyPressed see Left and Right from any child.
    addKeyListener(this);
    setSize(pageWidth, pageHeight);
    // Runs after every button and box exists, since it numbers all of them.
    setFocusOrder();
    data::DataChangeBroadcaster::getInstance()->addListener(this);

    // The page opens on the first scale slot, with ranges and slot buttons set to match before the
    // first refresh.
    TuningEditOperations::selectTuningSlot(firstScaleSlot);
    updateNoteSliderRanges();
    updateSlotButtons();
    // The first refresh is deferred to the async update.
    requestRefresh();

    // Created last, so its noteStateChanged calls only arrive once all the lights exist.
    noteReceiver = std::make_unique<x52718_midi::NoteOnOffReceiver>();
    noteReceiver->addListener(this);
}

void TuningEditComponent::setUpButton(ui::ImageTextButton& button, bool commandButton)
{
    const auto overlay = juce::Colour(0x25E4E4E4);
    button.addListener(this);
    // Command buttons get an overlay on hover and press. Slot buttons get plain images, which
    // updateSlotButtons later replaces to mark the current slot.
    if (commandButton)
        button.setImages(false, true, false, buttonPicture, 1.0f, {}, {}, 1.0f, overlay, pressedPicture, 1.0f, overlay);
    else
        button.setImages(false, true, false, buttonPicture, 1.0f, {}, buttonPicture, 1.0f, {}, pressedPicture, 1.0f, {});
    addAndMakeVisible(button);
}

void TuningEditComponent::addButtons()
{
    writeButton = makeButton("WRITE");
    receiveButton = makeButton("RECEIVE");
    initializeButton = makeButton("INITIALIZE");
    for (auto* button : { writeButton.get(), receiveButton.get(), initializeButton.get() })
        setUpButton(*button, true);
    // The captions count from 1, so button i reads i + 1 in both rows.
    for (auto* buttons : { &scaleSlotButtons, &octaveSlotButtons })
    {
        for (size_t i = 0; i < buttons->size(); ++i)
        {
            (*buttons)[i] = makeButton(juce::String((int) i + 1));
            setUpButton(*(*buttons)[i], false);
        }
    }
}

void TuningEditComponent::addKeyBoxes()
{
    for (auto* boxes : { &noteBoxes, &centBoxes })
    {
        for (auto& box : *boxes)
        {
            box = std::make_unique<TuningEditor::Slider>();
            addAndMakeVisible(*box);
        }
    }
}

void TuningEditComponent::addPageLabels()
{
    for (size_t i = 0; i < pageLabels.size(); ++i)
    {
        auto label = std::make_unique<juce::Label>(juce::String(), juce::translate(pageLabelTexts[i]));
        label->setFont(juce::Font(11.0f, juce::Font::plain).withTypefaceStyle("Regular"));
        label->setJustificationType(juce::Justification::centredLeft);
        label->setEditable(false);
        // At first only page 5 is white; updatePageLabels recolours every label on each refresh.
        label->setColour(juce::Label::textColourId, i == 5 ? juce::Colours::white : pageLabelFaded);
        label->setColour(juce::TextEditor::textColourId, juce::Colours::black);
        label->setColour(juce::TextEditor::backgroundColourId, juce::Colours::transparentBlack);
        label->setInterceptsMouseClicks(false, false);
        addAndMakeVisible(*label);
        pageLabels[i] = std::move(label);
    }
}

void TuningEditComponent::addTemplateButton()
{
    templateButton = makeButton("TEMPLATE");
    setUpButton(*templateButton, true);

    // Runs after templateButton is made, because commandButtons returns all four buttons and
    // dereferences each one.
    for (auto* button : commandButtons())
    {
        button->setCaptionFont(ui::FontLibrary::getInstance()->getFont("HeaderModeButton"));
        button->setCaptionColour(juce::Colours::lightgrey);
    }
}

// The framework builds a slider's text box anew at every change of its colours or style, so each
// box is set up without one and given its text box last, which is then built once. The note boxes'
// ranges follow the slot (updateNoteSliderRanges).
void TuningEditComponent::setUpKeyBoxes()
{
    const bool dark = isDarkScheme();
    auto setUpBox = [&](TuningEditor::Slider& box, size_t key, juce::Slider::SliderStyle style)
    {
        box.setTextBoxStyle(juce::Slider::NoTextBox, false, 80, 20);
        box.setSliderStyle(style);
        // The rule here is the same one updateSliders reapplies on each refresh.
        const auto text = blackKey[key] || dark ? juce::Colours::white : juce::Colours::black;
        box.setColour(juce::Slider::textBoxOutlineColourId, text);
        box.setColour(juce::Slider::textBoxTextColourId, text);
        box.setColour(juce::Slider::textBoxHighlightColourId, juce::Colours::grey);
        box.setColour(juce::Slider::textBoxBackgroundColourId, dark ? juce::Colours::darkgrey : juce::Colours::lightgrey);
        box.setSliderSnapsToMousePosition(false);
        box.addListener(this);
        box.setTextBoxStyle(juce::Slider::TextBoxAbove, false, 80, 20);
    };
    for (size_t k = 0; k < keyCount; ++k)
    {
        // Cent boxes have one fixed range; only the note boxes' ranges change with the slot.
        centBoxes[k]->setRange(TuningEntry::lowestCent, TuningEntry::highestCent, 1);
        setUpBox(*centBoxes[k], k, juce::Slider::LinearVertical);
        setUpBox(*noteBoxes[k], k, juce::Slider::LinearBarVertical);
    }
}

void TuningEditComponent::addStripAndLights()
{
    for (size_t i = 0; i < pageSelectors.size(); ++i)
    {
        // Selector i shows page i, from 0 upward.
        pageSelectors[i] = std::make_unique<KbdDisplayComponent>((int) i);
        addAndMakeVisible(*pageSelectors[i]);
        pageSelectors[i]->addListener(this);
    }
    for (size_t pc = 0; pc < keyLights.size(); ++pc)
    {
        keyLights[pc] = std::make_unique<OctGuidDisplayComponent>((int) pc);
        addAndMakeVisible(*keyLights[pc]);
    }
    // Note light n is for MIDI note n; noteStateChanged indexes this array by note.
    for (size_t n = 0; n < noteLights.size(); ++n)
    {
        noteLights[n] = std::make_unique<KbdGuidDisplayComponent>((int) n);
        addAndMakeVisible(*noteLights[n]);
    }
}

void TuningEditComponent::connectCommandButtons()
{
    auto& commandManager = x52718_menu::ApplicationMenuManager::getInstance()->commandManager;
    // The false argument turns off generated tooltips. INITIALIZE gets no command; buttonClicked
    // handles it.
    writeButton->setCommandToTrigger(&commandManager, x52718_menu::CommandIds::midiWriteTuning, false);
    receiveButton->setCommandToTrigger(&commandManager, x52718_menu::CommandIds::midiReceiveTuning, false);
    templateButton->setCommandToTrigger(&commandManager, x52718_menu::CommandIds::fileTuningTemplate, false);
}

// The strip's selectors, then the boxes over them; resized puts the note lights on top.
void TuningEditComponent::stackBoxesOverTheStrip()
{
    // toFront(false) raises each one without taking keyboard focus.
    for (auto& selector : pageSelectors)
        selector->toFront(false);
    for (auto* boxes : { &noteBoxes, &centBoxes })
        for (auto& box : *boxes)
            box->toFront(false);
}

// Tab goes through the slot buttons, the keys from left to right (each key's cent box above its
// note box) and then the buttons beside the keyboard. A click on a button leaves the focus where
// it was; a click on the page or a box gives it to them, and Left and Right reach the page from
// there.
void TuningEditComponent::setFocusOrder()
{
    // Counting starts from 1, so the first scale slot button is first in Tab order.
    int focusOrder = 0;
    for (auto& button : scaleSlotButtons)
        button->setExplicitFocusOrder(++focusOrder);
    for (auto& button : octaveSlotButtons)
        button->setExplicitFocusOrder(++focusOrder);
    for (size_t k = 0; k < keyCount; ++k)
    {
        centBoxes[k]->setExplicitFocusOrder(++focusOrder);
        noteBoxes[k]->setExplicitFocusOrder(++focusOrder);
    }
    for (auto* button : commandButtons())
        button->setExplicitFocusOrder(++focusOrder);
    // Lets the page itself take focus, so Left and Right reach keyPressed.
    setWantsKeyboardFocus(true);
}

// From top to bottom beside the keyboard, in the order of commandButtonY.
std::array<ui::ImageTextButton*, 4> TuningEditComponent::commandButtons() const
{
    // Every one of the four must exist before resized, setFocusOrder or addTemplateButton call
    // this.
    return { receiveButton.get(), writeButton.get(), initializeButton.get(), templateButton.get() };
}

TuningEditComponent::~TuningEditComponent()
{
    // Listeners are removed first, so no note, data or tab callback reaches a half-destroyed page.
    noteReceiver->removeListener(this);
    if (auto* broadcaster = data::DataChangeBroadcaster::getInstanceWithoutCreating())
        broadcaster->removeListener(this);
    // Keeps a queued refresh or commit from running after destruction.
    cancelPendingUpdate();
    removeKeyListener(this);
}

bool TuningEditComponent::isDarkScheme()
{
    // Read at each paint and refresh, so a change of device shows up on the next repaint.
    return midi::MidiDeviceManager::isDarkDevice();
}

void TuningEditComponent::paint(juce::Graphics& g)
{
    const bool dark = isDarkScheme();
    const juce::Rectangle<int> area(55, 0, 545, 349);
    // Scheme 1 is used for dark and 0 for standard; the callback draws the background picture
    // centred in the area.
    keyboard.draw(g, area, dark ? 1 : 0, [this, dark, area](juce::Graphics& at)
    {
        // When the scheme's picture is null, no background is drawn.
        if (auto* picture = dark ? darkBackground.get() : standardBackground.get())
            picture->drawWithin(at, area.withZeroOrigin().toFloat(), juce::RectanglePlacement::centred, 1.0f);
    });
}

void TuningEditComponent::resized()
{
    const auto buttons = commandButtons();
    for (size_t i = 0; i < buttons.size(); ++i)
        buttons[i]->setBounds(commandButtonX, commandButtonY[i], buttonWidth, buttonHeight);
    for (size_t i = 0; i < slotButtonX.size(); ++i)
    {
        scaleSlotButtons[i]->setBounds(slotButtonX[i], scaleRowY, buttonWidth, buttonHeight);
        octaveSlotButtons[i]->setBounds(slotButtonX[i], octaveRowY, buttonWidth, buttonHeight);
    }
    for (size_t k = 0; k < keyCount; ++k)
    {
        noteBoxes[k]->setBounds(noteBoxX[k], noteBoxY[k], noteBoxWidth, boxHeight);
        centBoxes[k]->setBounds(noteBoxX[k] + centBoxOffsetX, noteBoxY[k] - centBoxOffsetY, centBoxWidth, boxHeight);
    }
    for (size_t i = 0; i < pageLabels.size(); ++i)
        pageLabels[i]->setBounds(stripX + KbdDisplayComponent::width * (int) i, pageLabelY, pageLabelWidth, pageLabelHeight);
    for (size_t i = 0; i < pageSelectors.size(); ++i)
        pageSelectors[i]->setTopLeftPosition(stripX + KbdDisplayComponent::width * (int) i, stripY);
    for (auto& light : keyLights)
        light->setTopLeftPosition(keyboardX, keyboardY);
    for (size_t n = 0; n < noteLights.size(); ++n)
    {
        // A note lies over the selector of its page, n / 12. For example, note 60 goes to page 5
        // at x = 265.
        noteLights[n]->setTopLeftPosition(stripX + KbdDisplayComponent::width * (int) (n / keyCount), stripY);
        // Raised last, above the boxes and selectors; the lights take no clicks, so clicks still
        // reach what lies below.
        noteLights[n]->toFront(false);
    }
}

void TuningEditComponent::changeListenerCallback(juce::ChangeBroadcaster* source)
{
    auto* tabs = dynamic_cast<juce::TabbedButtonBar*>(source);
    // Only a tab bar switching to the tuning tab gets past this point.
    if (tabs == nullptr || tabs->getCurrentTabIndex() != tuningTabIndex)
        return;

    tuningTabShown = 1;
    // The instrument may have heard other things since the tab was last shown.
    application::LiveTuningSends::getInstance()->forgetLastSent();
    // Commits the current tuning each time the tab is shown.
    TuningEditOperations::commitCurrentTuning();

    clearPitchClassLightsInScaleMode();
    // All held-note state is cleared and every light is repainted, so lights from before the
    // switch are not shown.
    x52718_midi::MidiNoteReceiveTask::incomingKeyStates.fill(0);
    for (auto& light : noteLights)
        light->repaint();
    for (auto& light : keyLights)
        light->repaint();
}

void TuningEditComponent::dataChanged()
{
    // Calls selectTuningSlot with the slot that is already current, so the boxes take up the
    // changed data.
    TuningEditOperations::selectTuningSlot(currentTuningSlot);
    updateNoteSliderRanges();
    clearPitchClassLightsInScaleMode();
    updateSlotButtons();
    // The page shows the change at once, in the same paint as the rest of the window; only the
    // store waits for the deferred update.
    refreshNow();
    storeOnRefresh = true;
    triggerAsyncUpdate();
}

// The selector has already set currentOctavePage. This method does not set storeOnRefresh.
void TuningEditComponent::kbdDisplayChanged(int)
{
    updateNoteSliderRanges();
    clearPitchClassLightsInScaleMode();
    refreshNow();
}

void TuningEditComponent::noteStateChanged(int note)
{
    // For example, note 61 repaints key light 1 and note light 61.
    keyLights[(size_t) (note % 12)]->repaint();
    noteLights[(size_t) (note & 127)]->repaint();
}

// Callers treat a negative key as "not one of the boxes", so the default BoxRef must hold a
// negative key.
TuningEditComponent::BoxRef TuningEditComponent::findBox(const juce::Slider* slider) const
{
    for (size_t k = 0; k < 12; ++k)
    {
        if (slider == centBoxes[k].get())
            return { Box::cent, (int) k };
        if (slider == noteBoxes[k].get())
            return { Box::note, (int) k };
    }
    return {};
}

void TuningEditComponent::sliderValueChanged(juce::Slider* slider)
{
    const auto ref = findBox(slider);
    if (ref.key < 0)
        return;
    // Both of the key's values are passed, whichever box moved, so keyEditor always sees the pair.
    keyEditor.valueChanged(ref.box, ref.key, (int) noteBoxes[(size_t) ref.key]->getValue(),
                           (int) centBoxes[(size_t) ref.key]->getValue());
}

void TuningEditComponent::sliderDragStarted(juce::Slider* slider)
{
    const auto ref = findBox(slider);
    if (ref.key >= 0)
        keyEditor.editStarted(ref.box, ref.key, (int) slider->getValue());
}

void TuningEditComponent::sliderDragEnded(juce::Slider* slider)
{
    const auto ref = findBox(slider);
    if (ref.key < 0)
        return;
    // The page is refreshed only when editEnded returns true.
    if (keyEditor.editEnded(ref.box, ref.key, (int) noteBoxes[(size_t) ref.key]->getValue(),
                            (int) centBoxes[(size_t) ref.key]->getValue(), (int) slider->getValue()))
        requestRefresh();
}

bool TuningEditComponent::keyPressed(const juce::KeyPress& key, juce::Component*)
{
    const int code = key.getKeyCode();
    // Other keys are passed on to other handlers.
    if (code != juce::KeyPress::leftKey && code != juce::KeyPress::rightKey)
        return false;
    if (! isShowing())
        return false;
    // In octave mode, or with a modifier held, the key is taken but nothing changes.
    if (TuningEditOperations::isOctaveMode() || key.getModifiers().isAnyModifierKeyDown())
        return true;

    const int step = code == juce::KeyPress::rightKey ? 1 : -1;
    // Clamped to the pages 0 to 10; for example, Right on page 10 stays on page 10.
    currentOctavePage = static_cast<juce::uint8>(juce::jlimit(0, 10, currentOctavePage + step));
    clearPitchClassLightsInScaleMode();
    refreshNow();
    // The deferred update commits only if storeOnRefresh is already set, because refreshNow has
    // just cleared refreshDue.
    triggerAsyncUpdate();
    return true;
}

void TuningEditComponent::buttonClicked(juce::Button* button)
{
    if (button == initializeButton.get())
    {
        if (TuningEditOperations::isOctaveMode())
        {
            x52718_data::CurrentTuneOctData::getInstance()->pasteTuneOct();
        }
        else if (x52718_data::CurrentTuneScaleData::pasteTuneScale(0))
        {
            x52718_data::CurrentTuneScaleData::getInstance()->notifyChanged();
        }
        // The working copy is marked unchanged after the paste, whichever mode was active.
        TuningEditOperations::workingCopyChanged = false;
        requestRefresh();
        return;
    }

    for (size_t i = 0; i < (size_t) userSlotCount; ++i)
    {
        if (button == scaleSlotButtons[i].get())
            return slotChosen(tuningSlotOfScale((int) i));
        if (button == octaveSlotButtons[i].get())
            return slotChosen((int) i);
    }
}

void TuningEditComponent::slotChosen(int slot)
{
    TuningEditOperations::selectTuningSlot(slot);
    updateNoteSliderRanges();
    clearPitchClassLightsInScaleMode();
    updateSlotButtons();
    // Unlike kbdDisplayChanged, a slot change asks for the tuning to be stored.
    storeOnRefresh = true;
    refreshNow();
    triggerAsyncUpdate();
}

void TuningEditComponent::requestRefresh()
{
    refreshDue = true;
    // Several requests made before the update fires merge into one refresh.
    triggerAsyncUpdate();
}

void TuningEditComponent::handleAsyncUpdate()
{
    // Whoever refreshed the page already (a library change, a page or slot change) asked only for
    // the store; a second refresh would paint the page again for nothing.
    if (refreshDue)
        refreshNow();
    if (storeOnRefresh)
        TuningEditOperations::commitCurrentTuning();
}

void TuningEditComponent::refreshNow()
{
    // Cleared first, so a pending async update does not repeat this refresh.
    refreshDue = false;
    repaintPageSelectors();
    updateSliders();
    updatePageLabels();
}

void TuningEditComponent::updateSliders()
{
    const bool dark = isDarkScheme();
    const bool octave = TuningEditOperations::isOctaveMode();
    // Example: page 5 gives base 60, so key k edits note 60 + k.
    const int base = currentOctavePage * 12;
    const auto background = dark ? juce::Colours::darkgrey : juce::Colours::lightgrey;

    for (size_t k = 0; k < 12; ++k)
    {
        auto& note = *noteBoxes[k];
        auto& cent = *centBoxes[k];
        const auto* entry = TuningEditOperations::workingEntry(base, (int) k);

        if (entry == nullptr)
        {
            // Keys 8 to 11 of the last page: there are no notes above 127.
            for (auto* box : { &note, &cent })
            {
                // Sent without notification, so sliderValueChanged does not fire for changes made
                // by the page itself.
                box->setValue(0, juce::dontSendNotification);
                box->setColour(juce::Slider::textBoxOutlineColourId, invisible);
                box->setColour(juce::Slider::textBoxTextColourId, invisible);
                box->setInputEnabled(false);
            }
            continue;
        }

        const auto shown = TuningEntry::read(entry, octave);
        *TuningEditOperations::negativeCentFlag(base, (int) k) = shown.negativeCent ? 1 : 0;
        cent.setValue(shown.cent, juce::dontSendNotification);
        note.setValue(shown.note, juce::dontSendNotification);

        const auto text = blackKey[k] || dark ? juce::Colours::white : juce::Colours::black;
        for (auto* box : { &note, &cent })
        {
            box->setColour(juce::Slider::textBoxOutlineColourId, text);
            box->setColour(juce::Slider::textBoxTextColourId, text);
            // Resets the colours and input that a hidden key on the last page turned off.
            box->setColour(juce::Slider::textBoxBackgroundColourId, background);
            box->setInputEnabled(true);
        }
    }
}

void TuningEditComponent::updateNoteSliderRanges()
{
    const bool octave = TuningEditOperations::isOctaveMode();
    for (auto& note : noteBoxes)
    {
        note->octaveMode = octave;
        // The range depends on the mode, so it is reset whenever the slot may have changed.
        note->setRange(TuningEntry::lowestNote(octave), TuningEntry::highestNote(octave), 1);
        // Redraws the text with the new octaveMode and range.
        note->updateText();
    }
}

void TuningEditComponent::updateSlotButtons()
{
    for (size_t i = 0; i < (size_t) userSlotCount; ++i)
    {
        for (auto* button : { scaleSlotButtons[i].get(), octaveSlotButtons[i].get() })
        {
            const int slot = button == scaleSlotButtons[i].get() ? tuningSlotOfScale((int) i) : (int) i;
            // The same picture is used for the normal, hover and pressed states, so the current
            // slot's button looks pressed whatever the mouse does.
            const auto& picture = slot == currentTuningSlot ? pressedPicture : buttonPicture;
            button->setImages(false, true, true, picture, 1.0f, {}, picture, 1.0f, {}, picture, 1.0f, {});
        }
    }
}

void TuningEditComponent::updatePageLabels()
{
    const bool scale = ! TuningEditOperations::isOctaveMode();
    for (size_t i = 0; i < pageLabels.size(); ++i)
        pageLabels[i]->setColour(juce::Label::textColourId,
                                 scale && (int) i == currentOctavePage ? juce::Colours::white : pageLabelFaded);
}

void TuningEditComponent::repaintPageSelectors()
{
    for (auto& selector : pageSelectors)
        selector->repaint();
}

void TuningEditComponent::clearPitchClassLightsInScaleMode()
{
    // In scale mode the lights cover only the page shown, so a change of page or slot starts them
    // from zero.
    if (! TuningEditOperations::isOctaveMode())
        x52718_midi::MidiNoteReceiveTask::incomingPitchClassStates.fill(0);
}
