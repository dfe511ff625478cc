/*
 * Keeps the preset tree in step with the shared preset library. The constructor builds the tree
 * once, and each preset data or preferences notification throws it away and builds it again. The
 * component owns both the root item and the tree view while the tree only borrows the root, so
 * rebuild and the destructor detach the root from the tree before deleting it.
 */
#include "ui/presets/PresetListComponent.h"

#include "app/PreferencesDataChangeBroadcaster.h"
#include "app/PresetDataChangeBroadcaster.h"
#include "data/DataCenter.h"
#include "files/PresetFileManager.h"
#include "ui/presets/PresetDataItem.h"
#include "ui/presets/PresetRootItem.h"

namespace
{
constexpr int fullProgramCount = 200;
const juce::Colour listBackground(0xff111111);
}

PresetListComponent::PresetListComponent()
{
    treeView = std::make_unique<juce::TreeView>("Preset List");
    addAndMakeVisible(*treeView);
    treeView->setRootItemVisible(false);
    treeView->setColour(juce::TreeView::backgroundColourId, listBackground);
    treeView->setColour(juce::TreeView::linesColourId, juce::Colour(0x80ffffff));
    rebuildTree();
    treeView->setRootItem(rootItem.get());
    treeView->setLookAndFeel(&lookAndFeel);
    treeView->setMultiSelectEnabled(true);
    setSize(width, height);

    data::PresetDataChangeBroadcaster::getInstance()->addListener(this);
    application::PreferencesDataChangeBroadcaster::getInstance()->addListener(this);
}

PresetListComponent::~PresetListComponent()
{
    // getInstanceWithoutCreating keeps teardown from creating a broadcaster again once it is gone.
    if (auto* broadcaster = data::PresetDataChangeBroadcaster::getInstanceWithoutCreating())
        broadcaster->removeListener(this);
    if (auto* broadcaster = application::PreferencesDataChangeBroadcaster::getInstanceWithoutCreating())
        broadcaster->removeListener(this);

    // The tree holds only a raw pointer to the root, so it lets go of it before the root and every
    // item under it are deleted.
    treeView->setRootItem(nullptr);
    treeView->setLookAndFeel(nullptr);
    treeView.reset();
    rootItem.reset();
}

void PresetListComponent::rebuildTree()
{
    // Deleting the old root also deletes its library nodes and their program items, since
    // addSubItem below hands each new item to its parent.
    rootItem.reset();
    rootItem = std::make_unique<RootItem>();

    const auto& presets = x52718_data::DataCenter::getInstance()->presetLibrary.presetData;
    for (int i = 0; i < (int) presets.size(); ++i)
    {
        auto* node = new PresetRootItem(i);
        // A library that could not be read has no programs to show.
        int count = presets[(size_t) i].unreadable ? 0 : presets[(size_t) i].information.NumOfProg;
        // 0, negative or more than the instrument holds: every program.
        if (! presets[(size_t) i].unreadable && (unsigned) (count - 1) >= (unsigned) fullProgramCount)
            count = fullProgramCount;
        for (int program = 0; program < count; ++program)
            node->addSubItem(new PresetDataItem(i, program));
        rootItem->addSubItem(node);
    }

    // New items: nothing is selected, so no library stays marked for deletion.
    x52718_file::PresetFileManager::getInstance()->selectedPresets.clear();
    toFront(true);
}

void PresetListComponent::rebuild()
{
    // Detaching first means the tree never points at the root that rebuildTree deletes.
    treeView->setRootItem(nullptr);
    rebuildTree();
    treeView->setRootItem(rootItem.get());
}

void PresetListComponent::presetDataChanged()
{
    rebuild();
}

void PresetListComponent::preferencesDataChanged()
{
    rebuild();
}

void PresetListComponent::paint(juce::Graphics& g)
{
    g.fillAll(listBackground);
}

void PresetListComponent::resized()
{
    treeView->setBounds(getLocalBounds());
}
