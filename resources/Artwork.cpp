/*
 * Finds pictures by name in the generated table and decodes their PNG bytes through
 * juce::ImageCache, so getImage, createDrawable, the lazy holders and the background decoder all
 * reach one cached decode of the same bytes. Lookups scan the table from begin to end. The lazy
 * holders decode on their first get and keep the result, even an invalid one. The background
 * decoder keeps its decoded images, and so their cache entries, for as long as it lives.
 */
#include "resources/Artwork.h"

namespace artwork
{
namespace
{
const PictureData* begin()
{
    return generatedPictures;
}

// With a count of 0, end equals begin, so the empty entry of an empty table is never visited.
const PictureData* end()
{
    return generatedPictures + generatedPictureCount;
}
} // namespace

// This is a straight scan on exact string equality that does not use the table's name order, so
// the first matching entry is returned.
const PictureData* findPicture(const juce::String& name)
{
    for (const auto* picture = begin(); picture != end(); ++picture)
        if (name == picture->name)
            return picture;
    return nullptr;
}

juce::StringArray getPictureNames()
{
    juce::StringArray names;
    for (const auto* picture = begin(); picture != end(); ++picture)
        names.add(picture->name);
    return names;
}

// For example, "Logo/Product" with dark set gives "Logo/Product.dark" only when that entry exists.
// Otherwise, or when dark is false, the name comes back unchanged.
juce::String nameForScheme(const juce::String& name, bool dark)
{
    const auto darkName = name + ".dark";
    return dark && findPicture(darkName) != nullptr ? darkName : name;
}

EncodedPicture encodedPicture(const juce::String& name)
{
    if (const auto* picture = findPicture(name))
        return { picture->png, picture->pngSize };
    return {};
}

juce::Image decodeShared(EncodedPicture picture)
{
    // An unknown name gives empty data, which yields an invalid image without asking the cache.
    if (picture.data == nullptr || picture.size == 0)
        return {};
    return juce::ImageCache::getFromMemory(picture.data, (int) picture.size);
}

juce::Image getImage(const juce::String& name)
{
    return decodeShared(encodedPicture(name));
}

juce::Image getImage(const juce::String& name, bool dark)
{
    return getImage(nameForScheme(name, dark));
}

std::unique_ptr<juce::Drawable> createDrawable(const juce::String& name)
{
    return createDrawable(encodedPicture(name));
}

std::unique_ptr<juce::Drawable> createDrawable(EncodedPicture picture)
{
    const auto image = decodeShared(picture);
    if (! image.isValid())
        return nullptr;
    auto drawable = std::make_unique<juce::DrawableImage>();
    drawable->setImage(image);
    return drawable;
}

const juce::Image& LazyImage::get()
{
    // The flag, not the image's validity, records the attempt, so an unknown picture is looked up
    // only once.
    if (! decoded)
    {
        image = decodeShared(picture);
        decoded = true;
    }
    return image;
}

namespace
{
std::vector<EncodedPicture> encodedPictures(const juce::StringArray& names)
{
    std::vector<EncodedPicture> pictures;
    for (const auto& name : names)
        pictures.push_back(encodedPicture(name));
    return pictures;
}
} // namespace

BackgroundDecoder::BackgroundDecoder(std::vector<EncodedPicture> picturesToDecode)
    : juce::Thread("Picture decoder"), pictures(std::move(picturesToDecode))
{
    // The cache is made here, on the thread that owns the decoder, rather than on the new one.
    juce::ImageCache::getFromHashCode(0);
    startThread(juce::Thread::Priority::low);
}

BackgroundDecoder::BackgroundDecoder(const juce::StringArray& pictureNames)
    : BackgroundDecoder(encodedPictures(pictureNames))
{
}

BackgroundDecoder::~BackgroundDecoder()
{
    stopThread(10000);
}

// Each image is kept in decoded so its cache entry stays held. A stop request is checked only
// between pictures and leaves done false.
void BackgroundDecoder::run()
{
    for (const auto& picture : pictures)
    {
        if (threadShouldExit())
            return;
        decoded.push_back(decodeShared(picture));
    }
    done = true;
}

// The drawable stays owned by this holder, so the returned pointer is valid only while the holder
// lives.
juce::Drawable* LazyDrawable::get()
{
    if (! decoded)
    {
        drawable = createDrawable(picture);
        decoded = true;
    }
    return drawable.get();
}
} // namespace artwork
