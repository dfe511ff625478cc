/*
 * Only gives the header its starting size of 840 by 400.
 */
#include "ui/HeaderComponent.h"

HeaderComponent::HeaderComponent()
{
    setSize(840, 400);
}

HeaderComponent::~HeaderComponent() = default;
