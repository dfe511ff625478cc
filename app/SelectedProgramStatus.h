#pragma once

#include "app/SelectedProgramStatusObserver.h"
#include "base/ListenerHolder.h"
#include "base/Singleton.h"

#include <juce_events/juce_events.h>

#include <vector>

namespace ui
{
// The selected program numbers (0 to 199) in list-row order; program 0 is selected from the
// start. Every set notifies, even when the selection is unchanged.
class SelectedProgramStatus : public ListenerHolder<SelectedProgramStatusObserver>,
                              public Singleton<SelectedProgramStatus>,
                              public juce::AsyncUpdater,
                              public juce::DeletedAtShutdown
{
public:
    SelectedProgramStatus() = default;

    const std::vector<unsigned int>& getSelectedPrograms() const noexcept { return selectedPrograms; }
    void setSelectedPrograms(const std::vector<unsigned int>& programs);

private:
    void handleAsyncUpdate() override;

    std::vector<unsigned int> selectedPrograms { 0 };
};
} // namespace ui
