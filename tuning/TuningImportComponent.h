#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// The content of the tuning import dialog: a keyboard map (".kbm") that shapes the next Scala
// scale imports, its file name and a button to clear it, and the Scala scale (".scl") import
// into the user tuning the tuning editor edits. The imports are the menu's own operations, handed
// in by the opener (importScale runs the Scala import, importMap the keyboard-map import); their
// choosers and alerts open above the dialog, which stays open for both, and OK closes it. The opener gives it the look-and-feel and shows
// it modally.
class TuningImportComponent : public juce::Component, public juce::AsyncUpdater, public juce::Button::Listener
{
public:
    TuningImportComponent(std::function<void()> importScale, std::function<void()> importMap);
    ~TuningImportComponent() override;

    void paint(juce::Graphics&) override;
    void buttonClicked(juce::Button*) override;
    // Shows the map that is loaded when the dialog opens.
    void handleAsyncUpdate() override;

    juce::Label& getMapFileName() noexcept { return mapFileName; }
    juce::TextButton& getMapImportButton() noexcept { return mapImportButton; }
    juce::TextButton& getScalaImportButton() noexcept { return scalaImportButton; }
    juce::TextButton& getClearButton() noexcept { return clearButton; }
    juce::TextButton& getOkButton() noexcept { return okButton; }

private:
    void showMapFileName();

    std::function<void()> importScale;
    std::function<void()> importMap;
    juce::Label mapLabel;
    juce::Label scalaLabel;
    juce::Label mapFileName;
    juce::TextButton mapImportButton;
    juce::TextButton scalaImportButton;
    juce::TextButton clearButton;
    juce::TextButton okButton;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(TuningImportComponent)
};
