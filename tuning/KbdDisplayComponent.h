#pragma once

#include "app/DataChangeObserver.h"
#include "base/ListenerHolder.h"
#include "tuning/KbdDisplayComponentListener.h"

#include <juce_gui_basics/juce_gui_basics.h>

// One octave of the tuning editor's page strip (page 0 to 10: notes 12p to 12p + 11, page 10
// only up to note 127). While a user tuning scale is edited a click makes its octave the page
// the boxes show; the current page is drawn at full strength, the others faded.
class KbdDisplayComponent : public juce::Component,
                            public juce::DragAndDropTarget,
                            public data::DataChangeObserver,
                            public juce::AsyncUpdater,
                            public ListenerHolder<KbdDisplayComponentListener>
{
public:
    static constexpr int width = 42;
    static constexpr int height = 16;
    static constexpr int lastPage = 10;

    explicit KbdDisplayComponent(int pageIndex);
    ~KbdDisplayComponent() override;

    int getPageIndex() const noexcept { return pageIndex; }

    // Full strength for the page shown while a scale is edited, else about 38 %.
    bool isHighlighted() const noexcept;

    void paint(juce::Graphics&) override;
    void mouseDown(const juce::MouseEvent&) override;

    void dataChanged() override;

    bool isInterestedInDragSource(const SourceDetails&) override { return false; }
    void itemDragEnter(const SourceDetails&) override {}
    void itemDragMove(const SourceDetails&) override {}
    void itemDragExit(const SourceDetails&) override {}
    void itemDropped(const SourceDetails&) override {}

    void handleAsyncUpdate() override;

private:
    const int pageIndex;
    juce::Image octavePicture;
    juce::Image shortPicture;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(KbdDisplayComponent)
};
