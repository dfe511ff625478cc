#pragma once

#include "resources/Artwork.h"
#include "app/DataChangeObserver.h"
#include "midi/KbdGuidDisplayComponentListener.h"
#include "tuning/KbdDisplayComponent.h"
#include "tuning/KbdGuidDisplayComponent.h"
#include "tuning/OctGuidDisplayComponent.h"
#include "tuning/TuningEditorSlider.h"
#include "tuning/TuningKeyEditor.h"
#include "ui/window/BackgroundCache.h"
#include "ui/window/ImageTextButton.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>

namespace x52718_midi
{
class NoteOnOffReceiver;
}

// The editor page of the "MICROTUNING" tab: one octave of the edited user tuning as a keyboard
// whose keys carry a note box and a cent box, the twelve slot buttons (six user scales, six user
// octaves), the strip of eleven page selectors with the lights of notes held on the instrument,
// and the RECEIVE, WRITE, INITIALIZE and TEMPLATE buttons.
//
// The boxes write into the working copy as the user edits; each finished edit is one undoable
// step, whose store sends the tuning while the tab is shown, after which the library change brings
// the page back through dataChanged. The page takes Left and Right (page steps in a scale), from
// itself or any of its controls; a focused box takes Up, Down and Return, a focused button Space
// and Return; every other key goes on to the window's shortcuts. Message thread only.
class TuningEditComponent : public juce::Component,
                            public KbdDisplayComponentListener,
                            public juce::AsyncUpdater,
                            public data::DataChangeObserver,
                            public KbdGuidDisplayComponentListener,
                            public juce::Slider::Listener,
                            public juce::ChangeListener,
                            public juce::KeyListener,
                            public juce::Button::Listener
{
public:
    static constexpr int pageWidth = 790;
    static constexpr int pageHeight = 450;
    static constexpr int tuningTabIndex = 1;

    TuningEditComponent();
    ~TuningEditComponent() override;

    void paint(juce::Graphics&) override;
    void resized() override;

    // A switch of the main window's tabs: showing this tab sends the edited tuning.
    void changeListenerCallback(juce::ChangeBroadcaster* source) override;
    void dataChanged() override;
    void kbdDisplayChanged(int pageIndex) override;
    void noteStateChanged(int note) override;
    void sliderValueChanged(juce::Slider*) override;
    void sliderDragStarted(juce::Slider*) override;
    void sliderDragEnded(juce::Slider*) override;
    using juce::Component::keyPressed;
    bool keyPressed(const juce::KeyPress&, juce::Component* originatingComponent) override;
    void buttonClicked(juce::Button*) override;
    void handleAsyncUpdate() override;

    // Fills the boxes from the working copy in the colours of the device's member code.
    void updateSliders();
    void updateNoteSliderRanges();
    void updateSlotButtons();
    void updatePageLabels();
    void repaintPageSelectors();

    TuningEditor::Slider& getNoteBox(int key) { return *noteBoxes[(size_t) key]; }
    TuningEditor::Slider& getCentBox(int key) { return *centBoxes[(size_t) key]; }
    ui::ImageTextButton& getScaleSlotButton(int index) { return *scaleSlotButtons[(size_t) index]; }
    ui::ImageTextButton& getOctaveSlotButton(int index) { return *octaveSlotButtons[(size_t) index]; }
    ui::ImageTextButton& getWriteButton() { return *writeButton; }
    ui::ImageTextButton& getReceiveButton() { return *receiveButton; }
    ui::ImageTextButton& getInitializeButton() { return *initializeButton; }
    ui::ImageTextButton& getTemplateButton() { return *templateButton; }
    juce::Label& getPageLabel(int page) { return *pageLabels[(size_t) page]; }
    KbdDisplayComponent& getPageSelector(int page) { return *pageSelectors[(size_t) page]; }

private:
    struct BoxRef
    {
        TuningEditor::TuningKeyEditor::Box box;
        int key = -1;
    };

    static constexpr size_t keyCount = 12;

    // The steps of the constructor, in their order.
    void addButtons();
    void addKeyBoxes();
    void addPageLabels();
    void addTemplateButton();
    void setUpKeyBoxes();
    void addStripAndLights();
    void connectCommandButtons();
    void stackBoxesOverTheStrip();
    void setFocusOrder();

    void setUpButton(ui::ImageTextButton& button, bool commandButton);
    std::array<ui::ImageTextButton*, 4> commandButtons() const;
    BoxRef findBox(const juce::Slider*) const;
    void refreshNow();
    // Refreshes the page (and stores, once stores are due) at the deferred update.
    void requestRefresh();
    void slotChosen(int slot);
    static bool isDarkScheme();
    static void clearPitchClassLightsInScaleMode();

    std::array<std::unique_ptr<KbdDisplayComponent>, 11> pageSelectors;
    std::array<std::unique_ptr<OctGuidDisplayComponent>, keyCount> keyLights;
    std::array<std::unique_ptr<KbdGuidDisplayComponent>, 128> noteLights;
    artwork::LazyDrawable standardBackground { "Tuning/Keyboard" };
    artwork::LazyDrawable darkBackground { "Tuning/Keyboard.dark" };
    ui::BackgroundCache keyboard;
    std::unique_ptr<ui::ImageTextButton> writeButton;
    std::unique_ptr<ui::ImageTextButton> receiveButton;
    std::unique_ptr<ui::ImageTextButton> initializeButton;
    std::array<std::unique_ptr<ui::ImageTextButton>, 6> scaleSlotButtons;
    std::array<std::unique_ptr<ui::ImageTextButton>, 6> octaveSlotButtons;
    std::array<std::unique_ptr<TuningEditor::Slider>, keyCount> noteBoxes;
    std::array<std::unique_ptr<TuningEditor::Slider>, keyCount> centBoxes;
    std::array<std::unique_ptr<juce::Label>, 11> pageLabels;
    std::unique_ptr<ui::ImageTextButton> templateButton;
    std::unique_ptr<x52718_midi::NoteOnOffReceiver> noteReceiver;

    juce::Image buttonPicture;
    juce::Image pressedPicture;
    TuningEditor::TuningKeyEditor keyEditor;
    bool storeOnRefresh = false;
    bool refreshDue = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(TuningEditComponent)
};
