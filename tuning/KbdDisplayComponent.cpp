/*
 * Draws one page selector of the strip and, on a click, makes its page current and tells its
 * listeners. It repaints on every broadcast data change, so its highlight follows
 * currentTuningSlot and currentOctavePage. A click changes currentOctavePage only outside octave
 * slots, and the listener call is then run at once through the async updater.
 */
#include "tuning/KbdDisplayComponent.h"

#include "app/DataChangeBroadcaster.h"
#include "app/TuningState.h"
#include "resources/Artwork.h"

KbdDisplayComponent::KbdDisplayComponent(int index)
    : pageIndex(index),
      octavePicture(artwork::getImage("Tuning/PageSelector")),
      shortPicture(artwork::getImage("Tuning/PageSelectorShort"))
{
    setSize(width, height);
    data::DataChangeBroadcaster::getInstance()->addListener(this);
}

KbdDisplayComponent::~KbdDisplayComponent()
{
    if (auto* broadcaster = data::DataChangeBroadcaster::getInstanceWithoutCreating())
        broadcaster->removeListener(this);
    // Drops any listener call still queued, so none runs after the selector is gone.
    cancelPendingUpdate();
}

bool KbdDisplayComponent::isHighlighted() const noexcept
{
    return ! isOctaveSlot(currentTuningSlot) && pageIndex == currentOctavePage;
}

void KbdDisplayComponent::paint(juce::Graphics& g)
{
    g.setOpacity(isHighlighted() ? 1.0f : (float) 0x60 / 255.0f);
    // Page 10 uses the shorter picture.
    g.drawImage(pageIndex == lastPage ? shortPicture : octavePicture, getLocalBounds().toFloat());
}

void KbdDisplayComponent::mouseDown(const juce::MouseEvent&)
{
    if (! isOctaveSlot(currentTuningSlot))
        currentOctavePage = static_cast<juce::uint8>(pageIndex);

    // The editor refreshes its boxes before anything else can land on the old page.
    triggerAsyncUpdate();
    // handleUpdateNowIfNeeded runs handleAsyncUpdate at once, so the listeners hear the click
    // before mouseDown returns.
    handleUpdateNowIfNeeded();
}

void KbdDisplayComponent::dataChanged()
{
    repaint();
}

void KbdDisplayComponent::handleAsyncUpdate()
{
    callListeners([this](KbdDisplayComponentListener& listener) { listener.kbdDisplayChanged(pageIndex); });
}
