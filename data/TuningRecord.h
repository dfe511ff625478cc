#pragma once

#include "data/ContainerVocabulary.h"
#include "data/Data.h"
#include "data/InformationRecordContainer.h"
#include "data/RecordDigest.h"
#include "data/SerializableData.h"
#include "data/TuningInformation.h"
#include "data/TuningKind.h"
#include "data/XmlSupport.h"

#include <juce_core/juce_core.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>

namespace x52718_data
{
// A tuning-scale or tuning-octave record, written once over the kind: a binary of 3-byte
// entries (whole semitones, then the high and low 7 bits of a 14-bit fraction), two information
// texts and the MD5 of the binary. The kind gives the entry count, the container's tags and the
// information roots. TuneScaleData and TuneOctData are its two records.
//
// Copy construction copies everything; assignment copies only the binary and its digest and
// keeps the target's texts, so a tuning can be moved into a slot without taking its texts.
template <TuneKind kind>
class TuningRecord : public data::Data, public data::SerializableData
{
public:
    using Record = TuneRecord<kind>;
    using Information = TuningInformation;

    static constexpr size_t entryCount = forKind<kind, size_t>(128, 12);
    static constexpr size_t binarySize = entryCount * 3;

    TuningRecord() { resetBinary(); }
    TuningRecord(const TuningRecord&) = default;
    ~TuningRecord() override = default;

    TuningRecord& operator=(const TuningRecord& other)
    {
        binary = other.binary;
        md5 = other.md5;
        return *this;
    }

    // The first binarySize bytes of data, zero-filled when it is shorter.
    void setBinary(const juce::MemoryBlock& data)
    {
        binary.fill(0);
        if (data.getSize() > 0) // an empty block has no data pointer
            std::memcpy(binary.data(), data.getData(), std::min(binary.size(), data.getSize()));
        updateMd5();
    }

    // Equal temperament: entry k is (k, 0, 0).
    void resetBinary()
    {
        binary.fill(0);
        for (size_t k = 0; k < entryCount; ++k)
            binary[k * 3] = static_cast<juce::uint8>(k);
        updateMd5();
    }

    void updateMd5() { md5 = data::RecordDigest::of(binary.data(), binary.size()); }

    data::SerializedData serialize() const override;
    bool deserialize(const data::SerializedData& source) override;

    static InformationRecordTags containerTags();
    static const char* informationRoot();
    static bool acceptsInformationRoot(const juce::String& tagName);

    std::unique_ptr<juce::XmlElement> createInformationXml() const
    {
        auto root = std::make_unique<juce::XmlElement>(informationRoot());
        root->createNewChildElement(vocabulary::programmerElement)->addTextElement(information.programmer);
        root->createNewChildElement(vocabulary::commentElement)->addTextElement(information.comment);
        return root;
    }

    bool loadInformationFromXml(const juce::XmlElement& root)
    {
        if (! acceptsInformationRoot(root.getTagName()))
            return false;

        if (const auto* child = data::xml::getChildIgnoreCase(root, vocabulary::programmerElement))
            information.programmer = child->getAllSubText();
        if (const auto* child = data::xml::getChildIgnoreCase(root, vocabulary::commentElement))
            information.comment = child->getAllSubText();
        return true;
    }

    std::array<juce::uint8, binarySize> binary {};
    Information information;
    juce::String md5;
};
extern template class TuningRecord<TuneKind::scale>;
extern template class TuningRecord<TuneKind::octave>;
} // namespace x52718_data
