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

// An encoded picture in the program's data (a picture of this collection or another resource),
// decoded through juce::ImageCache, keyed by its data, so that every user shares one decode.
struct EncodedPicture
{
    const void* data = nullptr;
    size_t size = 0;
};
EncodedPicture encodedPicture(const juce::String& name); // empty when unknown
juce::Image decodeShared(EncodedPicture picture);          // an invalid image when empty
std::unique_ptr<juce::Drawable> createDrawable(EncodedPicture picture); // nullptr when empty

// A picture that a component shows only sometimes (in one colour scheme, on a page not shown at
// start, while a light is on) decoded when it is first drawn instead of when the component is
// built: the large pictures take far longer to decode than the whole window takes to build.
// Message thread only, like the components that hold it.
class LazyImage
{
public:
    explicit LazyImage(const juce::String& name) : picture(encodedPicture(name)) {}
    explicit LazyImage(EncodedPicture encoded) : picture(encoded) {}
    // The decoded picture; an invalid image when unknown.
    const juce::Image& get();

private:
    EncodedPicture picture;
    juce::Image image;
    bool decoded = false;
};

// The same for a drawable.
class LazyDrawable
{
public:
    explicit LazyDrawable(const juce::String& name) : picture(encodedPicture(name)) {}
    explicit LazyDrawable(EncodedPicture encoded) : picture(encoded) {}
    // The drawable; nullptr when the picture is unknown.
    juce::Drawable* get();

private:
    EncodedPicture picture;
    std::unique_ptr<juce::Drawable> drawable;
    bool decoded = false;
};

// Decodes pictures on a thread of its own while the application does other work (sets up the
// desktop, or waits for the user on the first page), so that the window or page that shows them
// appears sooner; it keeps them decoded as long as it lives. A LazyImage, LazyDrawable or
// getImage of the same picture then finds it decoded; one asked for before the thread got to it
// is decoded where it is asked for. Destroying the decoder stops the thread after the picture it
// is decoding.
class BackgroundDecoder : private juce::Thread
{
public:
    explicit BackgroundDecoder(std::vector<EncodedPicture> pictures);
    explicit BackgroundDecoder(const juce::StringArray& pictureNames);
    ~BackgroundDecoder() override;

    // True once every picture has been decoded (or found unknown).
    bool isDone() const noexcept { return done; }

private:
    void run() override;

    const std::vector<EncodedPicture> pictures;
    std::vector<juce::Image> decoded;
    std::atomic<bool> done { false };
};
} // namespace artwork
