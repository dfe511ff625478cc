#pragma once

#include "app/PreferencesDataChangeBroadcasterObserver.h"
#include "ui/program/ProgramListComponent.h"
#include "ui/program/ProgramListController.h"
#include "ui/program/ProgramListLookAndFeel.h"
#include "ui/program/ProgramListView.h"

#include <memory>
#include <optional>

// The program table and what it works with, at the row height of the preferences.
class LeftPaneComponent : public juce::Component, public application::PreferencesDataChangeBroadcasterObserver
{
public:
    LeftPaneComponent();
    ~LeftPaneComponent() override;

    void paint(juce::Graphics&) override {}
    void resized() override;
    // Re-applies the row height when its preference changed; the list fonts follow the same
    // preference.
    void preferencesDataChanged() override;

    ProgramListComponent* getProgramList() noexcept { return programList.get(); }

private:
    // Sets the row height from the preference when the stored value changed; true when it did.
    bool applyRowHeightPreference();

    x52718_ui::ProgramListView view;
    x52718_ui::ProgramListController controller;
    x52718_ui::ProgramListLookAndFeel lookAndFeel;
    std::unique_ptr<ProgramListComponent> programList;
    std::optional<int> appliedHeightPreference;
};
