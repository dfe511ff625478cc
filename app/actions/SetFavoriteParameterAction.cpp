#include "app/actions/SetFavoriteParameterAction.h"

#include "app/actions/EditedFlagRule.h"
#include "data/DataCenter.h"

#include <iterator>

namespace x52718_action
{
namespace
{
// Element bank * 8 + slot of the favourites; the library has one bank of 8 slots, and a
// position outside them names nothing and is left alone.
juce::int32* favoriteSlot(int bank, int slot)
{
    auto& numbers = x52718_data::DataCenter::getInstance()->libraryData.favoriteData.programNumbers;
    const auto position = static_cast<long long>(bank) * 8 + slot;
    if (position < 0 || position >= static_cast<long long>(std::size(numbers)))
        return nullptr;
    return &numbers[static_cast<size_t>(position)];
}
} // namespace

SetFavoriteParameterAction::SetFavoriteParameterAction(int bankToSet, int slotToSet, int value)
    : bank(bankToSet), slot(slotToSet), newValue(value)
{
}

bool SetFavoriteParameterAction::perform()
{
    auto* target = favoriteSlot(bank, slot);
    if (target != nullptr)
        oldValue = *target;
    wasEdited = EditedFlagRule::beginPerform(saveGeneration);
    if (target != nullptr)
        *target = newValue;
    EditedFlagRule::endPerform();
    return true;
}

bool SetFavoriteParameterAction::undo()
{
    if (auto* target = favoriteSlot(bank, slot))
        *target = oldValue;
    EditedFlagRule::endUndo(wasEdited, saveGeneration);
    return true;
}
} // namespace x52718_action
