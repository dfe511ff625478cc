/*
 * Maps the 35 scale-set combo ids to and from a program's scale-set byte, and builds the two
 * caption lists in that same id order, so that list entry n always shows id n + 1.
 */
#include "ui/program/ScaleSetChoices.h"

#include "data/TuningKind.h"

namespace ui
{
namespace
{
constexpr int templateCount = 23;      // ids 1 to 23, bytes 0 to 22
// 104 is 128 minus 24, which lines the first user byte up with the first user id: byte 130 gives
// id 26, and id 30 gives byte 134.
constexpr int userByteOffset = 104;    // ids 24 to 35, bytes 128 to 139
constexpr int firstUserByte = 128;
constexpr int lastUserByte = 139;

juce::StringArray templateCaptions()
{
    return { "Equal Temp", "Pure Major", "Pure Minor", "Pythagorean", "Werckmeister", "Kirnberger",
             "Slendro", "Pelog", "Ionian", "Dorian", "Aeolian", "Major Penta", "Minor Penta",
             "Reverse", "ZQJ001", "ZQJ002", "ZQJ003", "ZQJ004", "ZQJ005", "ZQJ006", "QJ001",
             "QJ002", "QJ003" };
}

juce::StringArray withUserCaptions(const char* scale, const char* octave)
{
    auto captions = templateCaptions();
    // The user captions come after the 23 templates, scales first and then octaves, so the caption
    // count must stay in step with lastId.
    for (int n = 1; n <= x52718_data::userSlotCount; ++n)
        captions.add(juce::String(scale) + juce::String(n));
    for (int n = 1; n <= x52718_data::userSlotCount; ++n)
        captions.add(juce::String(octave) + juce::String(n));
    return captions;
}
} // namespace

const juce::StringArray& ScaleSetChoices::listCaptions()
{
    // Built on the first call and kept for the rest of the program, so callers may keep the
    // reference.
    static const auto captions = withUserCaptions("User Scale ", "User Octave ");
    return captions;
}

const juce::StringArray& ScaleSetChoices::dialogCaptions()
{
    static const auto captions = withUserCaptions("UserScale", "UserOctave");
    return captions;
}

int ScaleSetChoices::idForByte(int scaleSetByte) noexcept
{
    // Any byte from 23 to 127 or above 139 also falls through to id 1, and so does 255 once it has
    // become 0.
    if (scaleSetByte == 255)
        scaleSetByte = 0;
    if (scaleSetByte >= 0 && scaleSetByte < templateCount)
        return scaleSetByte + 1;
    if (scaleSetByte >= firstUserByte && scaleSetByte <= lastUserByte)
        return scaleSetByte - userByteOffset;
    return firstId;
}

int ScaleSetChoices::byteForId(int id) noexcept
{
    if (id >= firstId && id <= templateCount)
        return id - 1;
    if (id > templateCount && id <= lastId)
        return id + userByteOffset;
    return -1;
}
} // namespace ui
