/*
 * Gives a preset library's tree node its text, whether it can open, and its share in the file
 * manager's list of selected libraries. It looks the library up by index in the shared preset
 * library on every call.
 */
#include "ui/presets/PresetRootItem.h"

#include "data/CQVWResource.h"
#include "data/DataCenter.h"
#include "files/PresetFileManager.h"
#include "ui/presets/PresetTreeItemStyle.h"

#include <algorithm>

namespace
{
// An index outside the list reads the spare library instead.
x52718_data::PresetData& presetLibrary(int index)
{
    auto& presets = x52718_data::DataCenter::getInstance()->presetLibrary;
    if (index < 0 || index >= (int) presets.presetData.size())
        return presets.sparePresetData;
    return presets.presetData[(size_t) index];
}
} // namespace

PresetRootItem::PresetRootItem(int presetIndexToShow) : presetIndex(presetIndexToShow) {}

bool PresetRootItem::mightContainSubItems()
{
    // An unreadable library shows no open and close control, which matches the zero program rows
    // rebuildTree gives it.
    return ! presetLibrary(presetIndex).unreadable;
}

juce::String PresetRootItem::getUniqueName() const
{
    return presetLibrary(presetIndex).information.DataID;
}

int PresetRootItem::getItemHeight() const
{
    return preset_tree::itemHeight();
}

bool PresetRootItem::canBeSelected() const
{
    return true;
}

void PresetRootItem::paintItem(juce::Graphics& g, int width, int height)
{
    const auto& preset = presetLibrary(presetIndex);
    // Its installed file's name, marked, so that the user can find it and delete it.
    preset_tree::drawItemText(g, preset.unreadable ? preset.information.Name + " " + CQVWResource::getString("PresetUnreadableMark") : preset.information.Name,
                              width, height);
}

void PresetRootItem::itemSelectionChanged(bool isNowSelected)
{
    // Without an owner view the item is not in a tree, and the selection list is left as it is.
    if (getOwnerView() == nullptr)
        return;

    // The list names index entries, each once, whatever the tree did before.
    auto& selection = x52718_file::PresetFileManager::getInstance()->selectedPresets;
    // Removing first and appending only on selection keeps each index once and drops it on
    // deselection. The list follows the order in which libraries were selected.
    selection.erase(std::remove(selection.begin(), selection.end(), presetIndex), selection.end());
    if (isNowSelected)
        selection.push_back(presetIndex);
}
