#include "ui/LeftPaneComponent.h"

LeftPaneComponent::LeftPaneComponent()
{
    programList = std::make_unique<ProgramListComponent>();
    addAndMakeVisible(*programList);
    setSize(840, 400);
}

LeftPaneComponent::~LeftPaneComponent() = default;

void LeftPaneComponent::resized()
{
    programList->setBounds(getLocalBounds());
}
