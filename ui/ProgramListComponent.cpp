/*
 * Sets the program table's fixed starting size; a tab switch needs no work from it.
 */
#include "ui/ProgramListComponent.h"

ProgramListComponent::ProgramListComponent()
{
    setSize(600, 400);
}

ProgramListComponent::~ProgramListComponent() = default;

void ProgramListComponent::changeListenerCallback(juce::ChangeBroadcaster*)
{
}
