#pragma once

#include "resources/Artwork.h"
#include "app/CurrentProgramDataObserver.h"
#include "app/DataChangeObserver.h"
#include "ui/window/ImageTextButton.h"
#include "ui/program/ProgramNameDisplayComponent.h"

#include <array>
#include <memory>

// The strip above the tabs: the product logo, a two-line display of the current program in the
// manner of the instrument's own, and the four whole-library and selected-program transfer
// buttons, each bound to its command.
class HeaderComponent : public juce::Component,
                        public x52718_data::CurrentProgramDataObserver,
                        public data::DataChangeObserver
{
public:
    HeaderComponent();
    ~HeaderComponent() override;

    void paint(juce::Graphics& g) override;
    void resized() override;
    void currentProgramDataChanged() override { updateProgramDisplay(); }
    void dataChanged() override { updateProgramDisplay(); }

    // "Prog 001" (or "Preset 001") over the name of the current program; "Prog ---" over sixteen
    // hyphens when there is none.
    void updateProgramDisplay();

    ProgramNameDisplayComponent& getProgramDisplay() noexcept { return *programDisplay; }
    ui::ImageTextButton& getButton(int index) { return *buttons[(size_t) index]; }

private:
    juce::Image buttonNormalPicture;
    juce::Image buttonPressedPicture;
    artwork::LazyDrawable standardLogo { "Logo/Product" };
    artwork::LazyDrawable darkLogo { "Logo/Product.dark" };
    std::unique_ptr<ProgramNameDisplayComponent> programDisplay;
    std::array<std::unique_ptr<ui::ImageTextButton>, 4> buttons;
    juce::Image framePicture;
};
