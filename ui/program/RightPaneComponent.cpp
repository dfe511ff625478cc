/*
 * Shows the current page in a viewport without scroll bars, building it at construction and again
 * on each page-model notice. It registers with the page-model singleton, and at destruction it
 * unregisters only if that singleton still exists, without creating it.
 */
#include "ui/program/RightPaneComponent.h"

#include "ui/program/FavoriteEditComponent.h"
#include "ui/program/RightPanePageModel.h"

RightPaneComponent::RightPaneComponent()
{
    addAndMakeVisible(viewport);
    viewport.setScrollBarsShown(false, false, false, false);
    viewport.setScrollBarThickness(18);
    rebuildPage();
    setSize(840, 140);
    x52718_ui::RightPanePageModel::getInstance()->addListener(this);
}

RightPaneComponent::~RightPaneComponent()
{
    if (auto* model = x52718_ui::RightPanePageModel::getInstanceWithoutCreating())
        model->removeListener(this);
}

void RightPaneComponent::resized()
{
    viewport.setBounds(getLocalBounds());
}

void RightPaneComponent::rebuildPage()
{
    // Page 0 (the only page) is the favourites panel.
    viewport.setVisible(true);
    // Passing true makes the viewport own the panel and delete the one it replaces.
    viewport.setViewedComponent(new FavoriteEditComponent(), true);
}
