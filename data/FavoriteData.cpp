/*
 * Converts the eight favourite slots to and from an XML document, and to and from the sectioned
 * container through FavoriteDataSerializer and FavoriteDataDeserializer. The deserializer parses
 * each section's XML with loadFromXml, so both directions use the same vocabulary element names.
 */
#include "data/FavoriteData.h"

#include "data/ContainerVocabulary.h"
#include "data/FavoriteDataDeserializer.h"
#include "data/FavoriteDataSerializer.h"
#include "data/XmlSupport.h"

namespace x52718_data
{
std::unique_ptr<juce::XmlElement> FavoriteData::createXml() const
{
    auto root = std::make_unique<juce::XmlElement>(vocabulary::favoriteRoot);
    auto* bank = root->createNewChildElement(vocabulary::favoriteBankElement);
    for (auto number : programNumbers)
        bank->createNewChildElement(vocabulary::favoriteDataElement)->addTextElement(juce::String(number));
    return root;
}

bool FavoriteData::loadFromXml(const juce::XmlElement& root)
{
    if (! root.getTagName().equalsIgnoreCase(vocabulary::favoriteRoot))
        return false;

    size_t bankIndex = 0;
    for (const auto* bank : root.getChildIterator())
    {
        if (! bank->getTagName().equalsIgnoreCase(vocabulary::favoriteBankElement))
            continue;

        size_t dataIndex = 0;
        for (const auto* element : bank->getChildIterator())
        {
            if (! element->getTagName().equalsIgnoreCase(vocabulary::favoriteDataElement))
                continue;

            // Only the first Bank can reach a slot: bank 1 starts at 1 * 8 = 8, already past the
            // last slot. If bank 0 holds ten Data elements, the ninth and tenth are counted but
            // dropped.
            const auto slot = bankIndex * slotCount + dataIndex++;
            if (slot < slotCount)
                programNumbers[slot] = data::xml::atoiRule(element->getAllSubText());
        }
        ++bankIndex;
    }
    return true;
}

data::SerializedData FavoriteData::serialize() const
{
    return FavoriteDataSerializer(this).serialize();
}

bool FavoriteData::deserialize(const data::SerializedData& source)
{
    // The deserializer writes as it reads. Working on a copy leaves this record unchanged when any
    // section fails.
    FavoriteData result(*this);
    if (! FavoriteDataDeserializer(&result).deserialize(source))
        return false;
    *this = result;
    return true;
}
} // namespace x52718_data
