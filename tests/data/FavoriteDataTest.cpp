/*
 * Tests FavoriteData's eight program-number slots: their defaults, serialising into a container
 * tagged svtnFavS that holds one svtnFavD section of zero-terminated XML text, loading from XML,
 * and how deserialize treats broken or partial containers. favoritesContainer writes arbitrary
 * documents into such a container, so the reading side can be fed inputs serialize would never
 * produce. Every case starts from the sample slots, so a refused input must leave them as they
 * were.
 */
#include "data/FavoriteData.h"
#include "data/SerializedSectionDataReader.h"
#include "data/SerializedSectionDataWriter.h"
#include "data/XmlSection.h"
#include "data/XmlSupport.h"
#include "tests/data/DataTestSupport.h"

#include <gtest/gtest.h>

#include <array>

using data::SerializedData;
using x52718_data::FavoriteData;

namespace
{
using Slots = std::array<juce::int32, 8>;
// The slots a default-constructed FavoriteData holds, as the first test checks.
const Slots defaults { 0, 35, 67, 95, 108, 136, 151, 176 };
// Differs from defaults in every slot and holds a negative number, so kept, overwritten and
// defaulted slots can be told apart.
const Slots sample { 5, -3, 199, 0, 12, 7, 150, 42 };

FavoriteData withSlots(const Slots& slots)
{
    FavoriteData f;
    f.programNumbers = slots;
    return f;
}

SerializedData favoritesContainer(const char* tag, const std::vector<const char*>& documents)
{
    SerializedData result;
    {
        data::SerializedSectionDataWriter writer(result);
        for (const auto* text : documents)
            writer.addSection("svtnFavD", juce::MemoryBlock(text, strlen(text) + 1));
        writer.finish(tag);
    }
    return result;
}
} // namespace

TEST(FavoriteData, DefaultsSerialiseAsOneXmlSection)
{
    const FavoriteData f;
    EXPECT_EQ(f.programNumbers, defaults);

    const auto container = f.serialize();
    data::SerializedSectionDataReader reader(container);
    ASSERT_TRUE(reader.read());
    EXPECT_EQ(reader.getTag(), "svtnFavS");
    ASSERT_EQ(reader.getSections().size(), 1u);
    const auto& section = reader.getSections()[0];
    EXPECT_EQ(section.tag, "svtnFavD");
    // The section's last byte is zero; it is left out before the text is compared below.
    EXPECT_EQ(section.data[section.data.getSize() - 1], 0);

    const auto text = juce::String::fromUTF8(static_cast<const char*>(section.data.getData()), (int) section.data.getSize() - 1);
    EXPECT_EQ(text, data::xml::toDocumentText(*f.createXml()));
    EXPECT_TRUE(text.contains("<sorvatone_Favorite>\r\n  <Bank>\r\n    <Data>0</Data>\r\n    <Data>35</Data>"));

    // Deserialising into a record holding sample shows the defaults are really read back and not
    // just left in place.
    FavoriteData back = withSlots(sample);
    ASSERT_TRUE(back.deserialize(container));
    EXPECT_EQ(back.programNumbers, defaults);
}

TEST(FavoriteData, RoundTripKeepsNegativeAndLargeNumbers)
{
    FavoriteData back;
    ASSERT_TRUE(back.deserialize(withSlots(sample).serialize()));
    EXPECT_EQ(back.programNumbers, sample);
}

TEST(FavoriteData, LoadFromXmlCases)
{
    struct Case
    {
        const char* what;
        const char* document;
        bool accepted;
        Slots expected;
    };
    // Cases share the starting slots sample. In atoi rule, " 42abc" gives 42, "xyz" gives 0,
    // 99999999999 is held at 2147483647 and "+7" gives 7, while slots six to eight keep 7, 150 and
    // 42 from sample. Tag names match regardless of case, data past the eighth and any second Bank
    // are ignored, and a wrong root is refused with nothing changed.
    const Case cases[] = {
        { "capital tags", "<SORVATONE_FAVORITE><BANK><DATA>9</DATA><data>8</data></BANK></SORVATONE_FAVORITE>", true,
          { 9, 8, 199, 0, 12, 7, 150, 42 } },
        { "atoi rule", "<sorvatone_Favorite><Bank><Data> 42abc</Data><Data>xyz</Data><Data>-3</Data>"
                       "<Data>99999999999</Data><Data>+7</Data></Bank></sorvatone_Favorite>", true,
          { 42, 0, -3, 2147483647, 7, 7, 150, 42 } },
        { "no bank", "<sorvatone_Favorite/>", true, sample },
        { "other elements passed over", "<sorvatone_Favorite><X/><Bank><Y>1</Y><Data>1</Data></Bank></sorvatone_Favorite>", true,
          { 1, -3, 199, 0, 12, 7, 150, 42 } },
        { "beyond eight ignored", "<sorvatone_Favorite><Bank><Data>1</Data><Data>2</Data><Data>3</Data><Data>4</Data>"
                                  "<Data>5</Data><Data>6</Data><Data>7</Data><Data>8</Data><Data>9</Data><Data>10</Data>"
                                  "</Bank><Bank><Data>11</Data></Bank></sorvatone_Favorite>", true,
          { 1, 2, 3, 4, 5, 6, 7, 8 } },
        { "wrong root", "<sorvatone_Favorites><Bank><Data>1</Data></Bank></sorvatone_Favorites>", false, sample },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        auto f = withSlots(sample);
        const auto document = juce::parseXML(c.document);
        ASSERT_NE(document, nullptr);
        EXPECT_EQ(f.loadFromXml(*document), c.accepted);
        EXPECT_EQ(f.programNumbers, c.expected);
    }
}

TEST(FavoriteData, DeserializeOutcomes)
{
    struct Case
    {
        const char* what;
        SerializedData input;
        bool accepted;
        Slots expected;
    };
    // A container with no sections and one holding only a partial document both give defaults in
    // every slot not read, so deserialize starts from defaults; when the second section fails,
    // sample stays, so nothing is applied unless every section reads.
    const Case cases[] = {
        { "empty", SerializedData(), false, sample },
        { "wrong tag", favoritesContainer("svtnFavs", {}), false, sample },
        { "no sections gives defaults", favoritesContainer("svtnFavS", {}), true, defaults },
        { "not XML", favoritesContainer("svtnFavS", { "<sorvatone_Favorite><Bank>" }), false, sample },
        { "wrong root", favoritesContainer("svtnFavS", { "<Favorite/>" }), false, sample },
        { "second section fails", favoritesContainer("svtnFavS", {
              "<sorvatone_Favorite><Bank><Data>1</Data></Bank></sorvatone_Favorite>", "<x/>" }), false, sample },
        { "partial document", favoritesContainer("svtnFavS", {
              "<sorvatone_Favorite><Bank><Data>1</Data></Bank></sorvatone_Favorite>" }), true,
          { 1, 35, 67, 95, 108, 136, 151, 176 } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        auto f = withSlots(sample);
        EXPECT_EQ(f.deserialize(c.input), c.accepted);
        EXPECT_EQ(f.programNumbers, c.expected);
    }
}
