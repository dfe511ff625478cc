#pragma once

#include "app/DataChangeObserver.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

// One favourite tile: the favourite's program number and name. Programs dragged from the program
// table onto it become the favourite; another tile dropped onto it swaps the two favourites, or
// copies with Alt or Ctrl held. Every drop is one undo step.
class FavoriteDisplayComponent : public juce::Component,
                                 public juce::DragAndDropTarget,
                                 public data::DataChangeObserver
{
public:
    static constexpr int tileWidth = 86;
    static constexpr int tileHeight = 80;

    FavoriteDisplayComponent(int slot, juce::Image normalPicture, juce::Image dragOverPicture);
    ~FavoriteDisplayComponent() override;

    void mouseEnter(const juce::MouseEvent& e) override;
    void mouseExit(const juce::MouseEvent& e) override;
    void mouseDrag(const juce::MouseEvent& e) override;
    void mouseWheelMove(const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel) override;
    void paint(juce::Graphics& g) override;
    void resized() override {}

    void dataChanged() override { updateDisplay(); }
    void updateDisplay();

    bool isInterestedInDragSource(const SourceDetails& details) override;
    void itemDragEnter(const SourceDetails& details) override;
    void itemDragMove(const SourceDetails&) override {}
    void itemDragExit(const SourceDetails& details) override;
    void itemDropped(const SourceDetails& details) override;

    // Transaction "SetFavoriteData": the first of the programs becomes this favourite.
    void dropProgram(const std::vector<int>& programs);
    // Transaction "SwapFavoriteData", or "CopyFavoriteData" when copy: the favourite of the
    // source slot comes here, and this one goes there unless copying.
    void dropFavorite(int sourceBank, int sourceSlot, bool copy);

    int getSlot() const noexcept { return slot; }
    const juce::String& getNumberText() const noexcept { return numberText; }
    const juce::String& getName() const noexcept { return name; }
    bool isDragOver() const noexcept { return dragOver; }

private:
    int bank = 0;
    int slot;
    bool dragOver = false;
    bool dragStarted = false;
    juce::Point<int> entryPosition;
    juce::String name;
    int shownProgram = -1;
    juce::String numberText;
    juce::Image dragOverPicture;
    juce::Image normalPicture;
};
