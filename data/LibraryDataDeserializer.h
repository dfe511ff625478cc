#pragma once

#include "data/SerializedData.h"

namespace x52718_data
{
class LibraryData;

// Fills a library from its container: initialise, then each member container in turn; a
// program, scale or octave section beyond the count goes to the spare record. Works on the
// record it is given as it goes; LibraryData::deserialize hands it a copy.
class LibraryDataDeserializer
{
public:
    explicit LibraryDataDeserializer(LibraryData* target) : library(target) {}
    virtual ~LibraryDataDeserializer() = default;

    bool deserialize(const data::SerializedData& source);

private:
    LibraryData* library;
};
} // namespace x52718_data
