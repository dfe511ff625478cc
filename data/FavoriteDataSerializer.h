#pragma once

#include "data/SerializedData.h"

namespace x52718_data
{
class FavoriteData;

// The favourites container: "svtnFavS" with one section "svtnFavD" holding the XML text.
class FavoriteDataSerializer
{
public:
    explicit FavoriteDataSerializer(const FavoriteData* source) : favorites(source) {}
    virtual ~FavoriteDataSerializer() = default;

    data::SerializedData serialize() const;

private:
    const FavoriteData* favorites;
};
} // namespace x52718_data
