#include "tuning/TuningPaneComponent.h"

TuningPaneComponent::TuningPaneComponent()
{
    editor = std::make_unique<TuningEditComponent>();
    addAndMakeVisible(*editor);
    setSize(790, 520);
}

TuningPaneComponent::~TuningPaneComponent() = default;

void TuningPaneComponent::resized()
{
    // The page is wider than what remains right of editorX; the pane clips it.
    editor->setBounds(editorX, 0, TuningEditComponent::pageWidth, getHeight());
}
