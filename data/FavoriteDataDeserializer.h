#pragma once

#include "data/SerializedData.h"

namespace x52718_data
{
class FavoriteData;

// Fills the favourites from their container: defaults first, then each "svtnFavD" section.
// Works on the record it is given as it goes; FavoriteData::deserialize hands it a copy.
class FavoriteDataDeserializer
{
public:
    explicit FavoriteDataDeserializer(FavoriteData* target) : favorites(target) {}
    virtual ~FavoriteDataDeserializer() = default;

    bool deserialize(const data::SerializedData& source);

private:
    FavoriteData* favorites;
};
} // namespace x52718_data
