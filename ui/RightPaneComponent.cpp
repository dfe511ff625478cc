/*
 * Gives the favourites strip its fixed starting size of 840 by 140.
 */
#include "ui/RightPaneComponent.h"

RightPaneComponent::RightPaneComponent()
{
    setSize(840, 140);
}

RightPaneComponent::~RightPaneComponent() = default;
