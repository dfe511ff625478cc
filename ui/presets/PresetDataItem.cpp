/*
 * Draws one program of a preset library as a tree row and turns selection and drags into actions.
 * Painting and selection look the program up through its two indices in the shared preset library
 * on every call, so the item holds no program data that a reload could leave stale. A selected
 * program becomes the current program. A drag collects every selected program of the owner tree
 * into one list description for the program list.
 */
#include "ui/presets/PresetDataItem.h"

#include "app/CurrentProgramData.h"
#include "data/DataCenter.h"
#include "ui/program/DragDescription.h"
#include "ui/presets/PresetTreeItemStyle.h"

#include <cstdio>
#include <vector>

namespace
{
constexpr int programCount = 200;
constexpr int nameOffset = 4;
constexpr int nameLength = 16;

// Falls back to the spare library for a preset index outside the list, and to the spare program
// for a program index outside 0 to 199, so an item with an out-of-range index still has a program
// to paint.
const x52718_data::ProgramData& programOf(int presetIndex, int programIndex)
{
    auto& presets = x52718_data::DataCenter::getInstance()->presetLibrary;
    auto& preset = presetIndex < 0 || presetIndex >= (int) presets.presetData.size()
                       ? presets.sparePresetData
                       : presets.presetData[(size_t) presetIndex];
    if (programIndex < 0 || programIndex >= programCount)
    {
        std::printf("Preset Program Number Error: %d\n", programIndex);
        return preset.spareProgramData;
    }
    return preset.programData[(size_t) programIndex];
}
} // namespace

PresetDataItem::PresetDataItem(int presetIndexToShow, int programIndexToShow)
    : presetIndex(presetIndexToShow), programIndex(programIndexToShow)
{
}

bool PresetDataItem::mightContainSubItems()
{
    return false;
}

juce::String PresetDataItem::getUniqueName() const
{
    return "Preset:" + juce::String(presetIndex) + "-" + juce::String(programIndex);
}

int PresetDataItem::getItemHeight() const
{
    return preset_tree::itemHeight();
}

bool PresetDataItem::canBeSelected() const
{
    return true;
}

juce::String PresetDataItem::textOf(int programIndex, const juce::uint8* binary, size_t size)
{
    juce::String name;
    // Reads at most 16 bytes from offset 4 and never reaches index size or beyond. With size 10
    // only bytes 4 to 9 count, and with size 4 or less the name is empty.
    for (int i = nameOffset; i < nameOffset + nameLength && i < (int) size; ++i)
    {
        const auto byte = binary[i];
        if (byte == 0 || byte >= 0x80)
            break;
        name += (juce::juce_wchar) byte;
    }
    // For program index 4 the text starts "[005] ", because the number counts from 1 and is padded
    // to three digits.
    return juce::String::formatted("[%03d] ", programIndex + 1) + name;
}

void PresetDataItem::paintItem(juce::Graphics& g, int width, int height)
{
    const auto& program = programOf(presetIndex, programIndex);
    // Selected rows get a grey fill beneath the white text that preset_tree draws.
    if (isSelected())
        g.fillAll(juce::Colour(0xff555555));
    preset_tree::drawItemText(g, textOf(programIndex, program.binary.data(), program.binary.size()), width, height);
}

void PresetDataItem::itemSelectionChanged(bool isNowSelected)
{
    // The model sends a newly current program once and clears the program list's selection.
    if (isNowSelected)
        x52718_data::CurrentProgramData::getInstance()->selectPresetProgram(presetIndex, programIndex);
}

juce::var PresetDataItem::getDragSourceDescription()
{
    // Every selected program of the whole tree, in the tree's order; selected library nodes are
    // not programs and are left out.
    std::vector<int> codes;
    if (auto* view = getOwnerView())
    {
        const int count = view->getNumSelectedItems();
        for (int i = 0; i < count; ++i)
        {
            auto* item = view->getSelectedItem(i);
            auto* parent = item != nullptr ? item->getParentItem() : nullptr;
            // Skips the root, which has no parent, and library nodes, whose parent is the root.
            // What is left is a program: its position under its library and the library's position
            // under the root equal the indices rebuildTree gave them, because rebuildTree adds
            // both in index order.
            if (parent == nullptr || parent->getParentItem() == nullptr)
                continue;
            codes.push_back(ui::DragDescription::presetCode(parent->getIndexInParent(), item->getIndexInParent()));
        }
    }
    return ui::DragDescription::makeList(ui::DragDescription::presetDataTag(), codes);
}
