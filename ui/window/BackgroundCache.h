#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace ui
{
// A background that is slow to draw (large pictures scaled to fit) drawn once, at the size and
// pixel scale it is shown at, into an image that every later paint copies. It is drawn again only
// when the area, the pixel scale or the look (a number the owner chooses, such as its colour
// scheme) changes. Message thread only, like the component that paints it.
class BackgroundCache
{
public:
    using Painter = std::function<void(juce::Graphics&)>;

    // Draws the background into area of g. paintBackground draws it with area's top left as its
    // origin, clipped to area's size; it runs only when nothing suitable is kept.
    void draw(juce::Graphics& g, juce::Rectangle<int> area, int look, const Painter& paintBackground);

private:
    juce::Image image;
    juce::Rectangle<int> keptArea;
    float keptScale = 0.0f;
    int keptLook = 0;
};
} // namespace ui
