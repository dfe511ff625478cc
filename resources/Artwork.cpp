#include "resources/Artwork.h"

namespace artwork
{
namespace
{
const PictureData* begin()
{
    return generatedPictures;
}

const PictureData* end()
{
    return generatedPictures + generatedPictureCount;
}
} // namespace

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

juce::String nameForScheme(const juce::String& name, bool dark)
{
    const auto darkName = name + ".dark";
    return dark && findPicture(darkName) != nullptr ? darkName : name;
}

juce::Image getImage(const juce::String& name)
{
    if (const auto* picture = findPicture(name))
        return juce::ImageCache::getFromMemory(picture->png, (int) picture->pngSize);
    return {};
}

juce::Image getImage(const juce::String& name, bool dark)
{
    return getImage(nameForScheme(name, dark));
}

std::unique_ptr<juce::Drawable> createDrawable(const juce::String& name)
{
    const auto image = getImage(name);
    if (! image.isValid())
        return nullptr;
    auto drawable = std::make_unique<juce::DrawableImage>();
    drawable->setImage(image);
    return drawable;
}

const juce::Image& LazyImage::get()
{
    if (! decoded)
    {
        image = getImage(name);
        decoded = true;
    }
    return image;
}

BackgroundDecoder::BackgroundDecoder(juce::StringArray pictureNames)
    : juce::Thread("Picture decoder"), names(std::move(pictureNames))
{
    startThread(juce::Thread::Priority::low);
}

BackgroundDecoder::~BackgroundDecoder()
{
    stopThread(10000);
}

void BackgroundDecoder::run()
{
    for (const auto& name : names)
    {
        if (threadShouldExit())
            return;
        decoded.push_back(getImage(name));
    }
    done = true;
}

juce::Drawable* LazyDrawable::get()
{
    if (! decoded)
    {
        drawable = createDrawable(name);
        decoded = true;
    }
    return drawable.get();
}
} // namespace artwork
