#include "app/actions/EditedFlagRule.h"

#include "app/DataEditStatus.h"

namespace x52718_action
{
namespace
{
application::DataEditStatus& editStatus()
{
    return *application::DataEditStatus::getInstance();
}
} // namespace

juce::uint32 EditedFlagRule::currentGeneration()
{
    // The flag is clear although the last action left it set: the library was saved, opened or
    // made new in between.
    if (flagLeftSet && ! editStatus().isEdited())
        ++generation;
    return generation;
}

void EditedFlagRule::remember()
{
    flagLeftSet = editStatus().isEdited();
}

bool EditedFlagRule::beginPerform(juce::uint32& saveGeneration)
{
    saveGeneration = currentGeneration();
    return editStatus().isEdited();
}

void EditedFlagRule::endPerform()
{
    editStatus().setEdited(true);
    remember();
}

void EditedFlagRule::endUndo(bool wasEdited, juce::uint32 saveGeneration)
{
    if (saveGeneration != currentGeneration())
        editStatus().setEdited(true);
    else if (! wasEdited)
        editStatus().setEdited(false);
    remember();
}
} // namespace x52718_action
