/*
 * Keeps one program's bytes, information texts and digest, and moves them to and from the
 * sectioned container and the information XML. The constructor, setProgramName, setBinary and
 * resetBinary each leave md5 matching binary. resetBinary does this by reusing the default bytes'
 * digest rather than hashing again. serialize() goes through ProgramDataSerializer and
 * deserialize() through InformationRecordContainer with the same three tags, so what one writes
 * the other reads.
 */
#include "data/ProgramData.h"

#include "data/ContainerVocabulary.h"
#include "data/InformationRecordContainer.h"
#include "data/ProgramDataSerializer.h"
#include "data/RecordDigest.h"
#include "data/XmlSupport.h"

#include <algorithm>
#include <cstring>

x52718_data::ProgramData DefaultProgramData;

namespace x52718_data
{
namespace
{
constexpr size_t nameOffset = 4;
constexpr size_t renameLength = 12;

const InformationRecordTags programTags { vocabulary::programContainerTag,
                                          vocabulary::programBinaryTag,
                                          vocabulary::programInformationTag };

// Every library and preset starts with hundreds of default programs; their digest is worked out
// once.
const juce::String& defaultProgramDigest()
{
    // Built on first use and kept for the program's lifetime, so each default-constructed or reset
    // program skips hashing.
    static const juce::String digest = data::RecordDigest::of(defaultProgramBinary.data(), defaultProgramBinary.size());
    return digest;
}
} // namespace

ProgramData::ProgramData() : binary(defaultProgramBinary)
{
    md5 = defaultProgramDigest();
}

void ProgramData::setProgramName(const std::string& name)
{
    // strlen stops at a NUL inside the string: "AB\0CD" copies 2 bytes and "A very long name"
    // copies 12.
    const auto length = std::min(renameLength, std::strlen(name.c_str()));
    // Blanking the whole field first keeps no tail of a longer previous name.
    std::fill(binary.begin() + nameOffset, binary.begin() + nameOffset + renameLength, juce::uint8(' '));
    std::memcpy(binary.data() + nameOffset, name.data(), length);
    binary[nameOffset + renameLength] = 0;
    updateMd5();
}

void ProgramData::setBinary(const juce::MemoryBlock& data)
{
    // Zeroing first means a 100-byte block leaves bytes 100 to 447 at 0, not at the previous
    // program's values.
    binary.fill(0);
    if (data.getSize() > 0) // an empty block has no data pointer
        std::memcpy(binary.data(), data.getData(), std::min(binary.size(), data.getSize()));
    updateMd5();
}

void ProgramData::resetBinary()
{
    binary = defaultProgramBinary;
    md5 = defaultProgramDigest();
}

void ProgramData::updateMd5()
{
    md5 = data::RecordDigest::of(binary.data(), binary.size());
}

data::SerializedData ProgramData::serialize() const
{
    return ProgramDataSerializer(*this).serialize();
}

bool ProgramData::deserialize(const data::SerializedData& source)
{
    return InformationRecordContainer::read(*this, source, programTags);
}

std::unique_ptr<juce::XmlElement> ProgramData::createInformationXml() const
{
    auto root = std::make_unique<juce::XmlElement>(vocabulary::programInformationRoot);
    root->createNewChildElement(vocabulary::programmerElement)->addTextElement(information.programmer);
    root->createNewChildElement(vocabulary::commentElement)->addTextElement(information.comment);
    return root;
}

bool ProgramData::loadInformationFromXml(const juce::XmlElement& root)
{
    // Any other root answers false and changes nothing.
    if (! root.getTagName().equalsIgnoreCase(vocabulary::programInformationRoot))
        return false;

    const std::pair<const char*, juce::String*> fields[] = {
        { vocabulary::programmerElement, &information.programmer },
        { vocabulary::commentElement, &information.comment },
        { vocabulary::playListIdElement, &information.playListId },
        { vocabulary::searchWordElement, &information.searchWord },
    };
    // An absent child leaves its field as it was, so loading a document with only a comment keeps
    // the current programmer.
    for (const auto& [name, text] : fields)
        if (const auto* child = data::xml::getChildIgnoreCase(root, name))
            *text = child->getAllSubText();
    return true;
}
} // namespace x52718_data
