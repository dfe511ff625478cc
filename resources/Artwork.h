#pragma once

#include "resources/ArtworkData.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>
#include <memory>
#include <vector>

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

// A new drawable of the picture, sharing the decoded picture of getImage; nullptr when unknown.
std::unique_ptr<juce::Drawable> createDrawable(const juce::String& name);

// A picture that a component shows only sometimes (in one colour scheme, on a page not shown at
// start, while a light is on) decoded when it is first drawn instead of when the component is
// built: the large pictures take far longer to decode than the whole window takes to build.
class LazyImage
{
public:
    explicit LazyImage(juce::String pictureName) : name(std::move(pictureName)) {}
    // The decoded picture; an invalid image when unknown.
    const juce::Image& get();

private:
    juce::String name;
    juce::Image image;
    bool decoded = false;
};

// Decodes pictures on a thread of its own while the user looks at the first page, so that the
// page that shows them later appears at once; it keeps them decoded as long as it lives. A
// LazyImage or LazyDrawable of the same name then finds the picture decoded (getImage shares
// it); one asked for before the thread got to it is decoded where it is asked for. Destroying
// the decoder stops the thread after the picture it is decoding.
class BackgroundDecoder : private juce::Thread
{
public:
    explicit BackgroundDecoder(juce::StringArray pictureNames);
    ~BackgroundDecoder() override;

    // True once every picture has been decoded (or found unknown).
    bool isDone() const noexcept { return done; }

private:
    void run() override;

    const juce::StringArray names;
    std::vector<juce::Image> decoded;
    std::atomic<bool> done { false };
};

class LazyDrawable
{
public:
    explicit LazyDrawable(juce::String pictureName) : name(std::move(pictureName)) {}
    // The drawable; nullptr when the picture is unknown.
    juce::Drawable* get();

private:
    juce::String name;
    std::unique_ptr<juce::Drawable> drawable;
    bool decoded = false;
};
} // namespace artwork
