/*
 * Stores the selection at once and notifies observers later; several quick sets yield one
 * notification reading the latest selection.
 */
#include "app/SelectedProgramStatus.h"

namespace ui
{
void SelectedProgramStatus::setSelectedPrograms(const std::vector<unsigned int>& programs)
{
    selectedPrograms = programs;
    triggerAsyncUpdate();
}

void SelectedProgramStatus::handleAsyncUpdate()
{
    callListeners([](SelectedProgramStatusObserver& o) { o.selectedProgramStatusChanged(); });
}
} // namespace ui
