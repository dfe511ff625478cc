#pragma once

#include "resources/ArtworkData.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

// The application's pictures, drawn at build time by tools/artwork, by name.
//
// Names: "Area/Picture", for example "Logo/Product" or "Header/WriteAll" (letters, digits, '/',
// '.', '_' and '-'). A picture that has a version for the dark colour scheme (device member code
// 8) has it under the same name followed by ".dark" ("Logo/Product.dark"); the plain name is the
// standard scheme's.
//
// Adding pictures: a new file tools/artwork/<Group>Pictures.cpp draws them and registers them
// with one static artwork_tool::PictureTable (see tools/artwork/LogoPictures.cpp); nothing else
// changes. The next build draws them and compiles them in.
namespace artwork
{
// The picture's data; nullptr when no picture has that name.
const PictureData* findPicture(const juce::String& name);

// Every picture's name, in name order.
juce::StringArray getPictureNames();

// The name of a picture's version for a colour scheme: name + ".dark" when dark is set and such a
// picture exists, else name.
juce::String nameForScheme(const juce::String& name, bool dark);

// The decoded picture, shared through juce::ImageCache; an invalid image when unknown.
juce::Image getImage(const juce::String& name);
// The version for the colour scheme (see nameForScheme).
juce::Image getImage(const juce::String& name, bool dark);

// A new drawable of the picture; nullptr when unknown.
std::unique_ptr<juce::Drawable> createDrawable(const juce::String& name);
} // namespace artwork
