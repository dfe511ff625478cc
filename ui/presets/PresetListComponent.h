#pragma once

#include "app/PreferencesDataChangeBroadcasterObserver.h"
#include "app/PresetDataChangeBroadcasterObserver.h"
#include "ui/window/DefaultLookAndFeel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

// The preset window's content: a tree of the installed preset libraries (one node each) and
// their programs. It is rebuilt from scratch whenever the preset libraries are read again or the
// preferences change (the row height sizes the items); the items hold only indices.
class PresetListComponent : public juce::Component,
                            public data::PresetDataChangeBroadcasterObserver,
                            public juce::DragAndDropContainer,
                            public application::PreferencesDataChangeBroadcasterObserver
{
public:
    static constexpr int width = 250;
    static constexpr int height = 500;

    PresetListComponent();
    ~PresetListComponent() override;

    void paint(juce::Graphics&) override;
    void resized() override;
    void presetDataChanged() override;
    void preferencesDataChanged() override;

    juce::TreeView& getTreeView() noexcept { return *treeView; }

    class RootItem : public juce::TreeViewItem
    {
    public:
        bool mightContainSubItems() override { return true; }
    };

private:
    void rebuildTree();
    void rebuild();

    x52718_ui::DefaultLookAndFeel lookAndFeel;
    std::unique_ptr<RootItem> rootItem;
    std::unique_ptr<juce::TreeView> treeView;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(PresetListComponent)
};
