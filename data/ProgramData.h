#pragma once

#include "data/Data.h"
#include "data/DefaultProgramBinary.h"
#include "data/ProgramInformation.h"
#include "data/SerializableData.h"

#include <juce_core/juce_core.h>

#include <array>
#include <memory>
#include <string>

namespace x52718_data
{
// One program: the 448 bytes the instrument exchanges, its information texts and the MD5 of
// the bytes. Code that writes bytes of `binary` directly calls updateMd5() before handing the
// record on.
class ProgramData : public data::Data, public data::SerializableData
{
public:
    static constexpr size_t binarySize = programBinarySize;

    ProgramData();
    ProgramData(const ProgramData&) = default;
    ProgramData& operator=(const ProgramData&) = default;
    ~ProgramData() override = default;

    // Bytes 4..15 become the first 12 bytes of name (up to a NUL), blank-padded; byte 16 is 0.
    void setProgramName(const std::string& name);

    // The first 448 bytes of data, zero-filled when it is shorter.
    void setBinary(const juce::MemoryBlock& data);

    void resetBinary();
    void updateMd5();

    data::SerializedData serialize() const override;
    bool deserialize(const data::SerializedData& source) override;

    std::unique_ptr<juce::XmlElement> createInformationXml() const;
    bool loadInformationFromXml(const juce::XmlElement& root);

    std::array<juce::uint8, binarySize> binary;
    ProgramInformation information;
    juce::String md5;
};
} // namespace x52718_data

// The shared default program, answered where a program is needed and none applies.
extern x52718_data::ProgramData DefaultProgramData;
