#pragma once

#include "data/Data.h"
#include "data/SerializableData.h"

#include <juce_core/juce_core.h>

#include <array>
#include <memory>

namespace x52718_data
{
// The instrument's 8 favourite slots, each a library program number.
class FavoriteData : public data::Data, public data::SerializableData
{
public:
    static constexpr size_t slotCount = 8;
    static constexpr std::array<juce::int32, slotCount> defaultProgramNumbers { 0, 35, 67, 95, 108, 136, 151, 176 };

    FavoriteData() = default;
    FavoriteData(const FavoriteData&) = default;
    FavoriteData& operator=(const FavoriteData&) = default;
    ~FavoriteData() override = default;

    // "sorvatone_Favorite" > "Bank" > 8 x "Data", each the slot's decimal number.
    std::unique_ptr<juce::XmlElement> createXml() const;

    // False only for a wrong root. Data element k of Bank b fills slot b * 8 + k; elements
    // that address no slot are ignored, slots without an element keep their values.
    bool loadFromXml(const juce::XmlElement& root);

    data::SerializedData serialize() const override;
    bool deserialize(const data::SerializedData& source) override;

    std::array<juce::int32, slotCount> programNumbers = defaultProgramNumbers;
};
} // namespace x52718_data
