#include "tuning/TuningEditComponent.h"

TuningEditComponent::TuningEditComponent()
{
    setSize(pageWidth, pageHeight);
}

TuningEditComponent::~TuningEditComponent() = default;

void TuningEditComponent::updateSliders()
{
}

void TuningEditComponent::changeListenerCallback(juce::ChangeBroadcaster*)
{
}
