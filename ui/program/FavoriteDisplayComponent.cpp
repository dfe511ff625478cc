/*
 * Implements one favourite tile, which shows the program held in its slot of the library's
 * favourite data and refreshes whenever the data broadcaster reports a change. It starts a
 * favourite drag once the mouse has moved five pixels since entering. It accepts program-list
 * drops, which set the slot, and favourite drops, which copy or swap two slots. Each drop goes
 * through the application undo manager as one transaction. bank stays 0, so the tile's index into
 * the flat number list is its slot.
 */
#include "ui/program/FavoriteDisplayComponent.h"

#include "app/ApplicationUndoManager.h"
#include "app/DataChangeBroadcaster.h"
#include "app/actions/SetFavoriteParameterAction.h"
#include "data/DataCenter.h"
#include "ui/program/DragCopyGesture.h"
#include "ui/program/DragDescription.h"
#include "ui/window/FontLibrary.h"
#include "ui/program/ProgramDisplayName.h"

namespace
{
x52718_data::LibraryData& library()
{
    return x52718_data::DataCenter::getInstance()->libraryData;
}

int favouriteOf(int bank, int slot)
{
    // Favourites are stored flat, eight per bank. An index past the stored numbers reads as
    // program 0 instead of reaching beyond the vector.
    const size_t index = (size_t) (bank * 8 + slot);
    auto& numbers = library().favoriteData.programNumbers;
    return index < numbers.size() ? numbers[index] : 0;
}
} // namespace

FavoriteDisplayComponent::FavoriteDisplayComponent(int slotToShow, juce::Image normal, juce::Image over)
    : slot(slotToShow), dragOverPicture(std::move(over)), normalPicture(std::move(normal))
{
    setSize(tileWidth, tileHeight);
    // A Tab stop with the focus ring; a click leaves the focus where it was.
    setWantsKeyboardFocus(true);
    setMouseClickGrabsKeyboardFocus(false);
    setHasFocusOutline(true);
    updateDisplay();
    data::DataChangeBroadcaster::getInstance()->addListener(this);
}

FavoriteDisplayComponent::~FavoriteDisplayComponent()
{
    if (auto* broadcaster = data::DataChangeBroadcaster::getInstanceWithoutCreating())
        broadcaster->removeListener(this);
}

void FavoriteDisplayComponent::updateDisplay()
{
    const int favourite = favouriteOf(bank, slot);
    // shownProgram starts at -1, so the first update formats the number; favourite 0, for example,
    // shows "001".
    const bool numberChanged = favourite != shownProgram;
    if (numberChanged)
    {
        shownProgram = favourite;
        numberText = juce::String::formatted("%03d", favourite + 1);
    }

    // Out of range the library prints the number and answers its spare program.
    const auto newName = ui::programDisplayName(library().getProgramData(favourite));
    // The name is re-read on every update because a program can be renamed while its number stays
    // the same. Whichever of the two changed, only one repaint is requested.
    if (newName != name)
    {
        name = newName;
        repaint();
    }
    else if (numberChanged)
        repaint();
}

void FavoriteDisplayComponent::paint(juce::Graphics& g)
{
    const auto& picture = dragOver ? dragOverPicture : normalPicture;
    if (picture.isValid())
        g.drawImage(picture, getLocalBounds().toFloat());

    const int centre = juce::roundToInt(getWidth() / 2.0);
    g.setColour(juce::Colours::white);
    auto* fonts = ui::FontLibrary::getInstance();
    g.setFont(fonts->getFont("FavoriteDisplayNumber"));
    g.drawText(numberText, centre - 36, 16, 70, 20, juce::Justification::centred, false);
    g.setFont(fonts->getFont("FavoriteDisplayName"));
    g.drawFittedText(name, centre - 36, 46, 70, 20, juce::Justification::centred, 1);
}

void FavoriteDisplayComponent::mouseEnter(const juce::MouseEvent& e)
{
    repaint();
    // Each entry re-arms the drag, so one hover starts at most one drag. The five-pixel threshold
    // is measured from the entry point, not from the press.
    dragStarted = false;
    entryPosition = e.getPosition();
}

void FavoriteDisplayComponent::mouseExit(const juce::MouseEvent&)
{
    repaint();
}

void FavoriteDisplayComponent::mouseDrag(const juce::MouseEvent& e)
{
    if (dragStarted)
        return;
    // Without a DragAndDropContainer ancestor, no drag can start from the tile.
    auto* container = juce::DragAndDropContainer::findParentDragContainerFor(this);
    if (container == nullptr)
        return;
    const auto moved = e.getPosition() - entryPosition;
    // The distance is horizontal plus vertical, so moving 3 right and 2 down already reaches 5 and
    // starts the drag.
    if (std::abs(moved.x) + std::abs(moved.y) < 5)
        return;
    // The description carries this tile's bank and slot, which the receiving tile reads back with
    // readFavorite.
    container->startDragging(ui::DragDescription::makeFavorite(bank, slot), this, juce::ScaledImage(), false);
    dragStarted = true;
}

void FavoriteDisplayComponent::mouseWheelMove(const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    // The wheel scrolls the viewport that holds the panel.
    for (auto* parent = getParentComponent(); parent != nullptr; parent = parent->getParentComponent())
        if (parent->isEnabled())
        {
            parent->mouseWheelMove(e.getEventRelativeTo(parent), wheel);
            return;
        }
}

bool FavoriteDisplayComponent::isInterestedInDragSource(const SourceDetails& details)
{
    if (ui::DragDescription::isList(details.description, ui::DragDescription::programListTag()))
        return true;
    const auto favourite = ui::DragDescription::readFavorite(details.description);
    // A favourite dragged from this same tile is refused, so hovering a tile over itself shows no
    // highlight and drops nothing.
    return favourite && (favourite->bank != bank || favourite->slot != slot);
}

void FavoriteDisplayComponent::itemDragEnter(const SourceDetails&)
{
    dragOver = true;
    repaint();
}

void FavoriteDisplayComponent::itemDragExit(const SourceDetails&)
{
    dragOver = false;
    repaint();
}

void FavoriteDisplayComponent::itemDropped(const SourceDetails& details)
{
    dragOver = false;
    repaint();

    // The favourite form is tested first. A program-list description passes every dragged number,
    // and dropProgram uses only the first of them.
    if (const auto favourite = ui::DragDescription::readFavorite(details.description))
        dropFavorite(favourite->bank, favourite->slot, ui::isCopyDrag());
    else if (ui::DragDescription::isList(details.description, ui::DragDescription::programListTag()))
        dropProgram(ui::DragDescription::readList(details.description)->values);
}

void FavoriteDisplayComponent::dropProgram(const std::vector<int>& programs)
{
    if (programs.empty())
        return;
    auto* undoManager = application::ApplicationUndoManager::getInstance();
    undoManager->beginNewTransaction("SetFavoriteData");
    // With several programs dragged, only the lowest-placed one in the list becomes the favourite.
    undoManager->perform(new x52718_action::SetFavoriteParameterAction(bank, slot, programs.front()));
}

void FavoriteDisplayComponent::dropFavorite(int sourceBank, int sourceSlot, bool copy)
{
    // Only the one bank of eight slots exists.
    if (sourceBank != 0 || sourceSlot < 0 || sourceSlot >= 8 || (sourceBank == bank && sourceSlot == slot))
        return;

    auto* undoManager = application::ApplicationUndoManager::getInstance();
    // Both numbers are read before any action runs, because the first action overwrites this
    // slot's value, which the swap still needs for the source slot.
    const int moving = favouriteOf(sourceBank, sourceSlot);
    const int here = favouriteOf(bank, slot);
    // Both actions fall in the one transaction, so a single undo reverses the whole swap.
    undoManager->beginNewTransaction(copy ? "CopyFavoriteData" : "SwapFavoriteData");
    undoManager->perform(new x52718_action::SetFavoriteParameterAction(bank, slot, moving));
    if (! copy)
        undoManager->perform(new x52718_action::SetFavoriteParameterAction(sourceBank, sourceSlot, here));
    // The async update makes the observers, this tile included, refresh after the actions.
    data::DataChangeBroadcaster::getInstance()->triggerAsyncUpdate();
}
