/*
 * Tests preset records, the preset library and the shared DataCenter singleton. A preset holds 200
 * programs, its information and a spare program; the library holds a vector of presets and a spare
 * preset. Both accessors return the spare for an out-of-range index, and the tests check which
 * cases print a message. The DataCenter test asserts at its start that no instance exists yet.
 */
#include "data/DataCenter.h"
#include "data/PresetData.h"
#include "data/PresetLibrary.h"
#include "tests/data/DataTestSupport.h"

#include <gtest/gtest.h>

#include <memory>

using x52718_data::PresetData;
using x52718_data::PresetInformation;
using x52718_data::PresetLibrary;
using x52718_data::ProgramData;

namespace
{
PresetInformation sampleInformation()
{
    PresetInformation info;
    info.DataID = "id";
    info.Name = "Name";
    info.Author = "Author";
    info.Copyright = "(c)";
    info.Date = "2026";
    info.Prefix = "PX";
    info.Version = 3;
    info.NumOfProg = 150;
    return info;
}

std::unique_ptr<PresetData> samplePreset()
{
    auto preset = std::make_unique<PresetData>();
    for (size_t i = 0; i < 200; ++i)
    {
        preset->programData[i].setProgramName("Preset" + std::to_string(i));
        preset->programData[i].information.programmer = "someone";
    }
    preset->information = sampleInformation();
    preset->spareProgramData.setProgramName("changed");
    return preset;
}
} // namespace

TEST(PresetData, InformationDefaults)
{
    const PresetInformation info;
    EXPECT_EQ(info.Version, 0);
    EXPECT_EQ(info.NumOfProg, 200);
    EXPECT_TRUE(info.DataID.isEmpty() && info.Name.isEmpty() && info.Author.isEmpty() && info.Copyright.isEmpty()
                && info.Date.isEmpty() && info.Prefix.isEmpty());
}

TEST(PresetData, ProgramAccessRule)
{
    auto preset = samplePreset();
    struct Case { int index; const ProgramData* expected; std::string printed; };
    const Case cases[] = {
        { 0, &preset->programData[0], "" },
        { 199, &preset->programData[199], "" },
        { 200, &preset->spareProgramData, "Preset Program Number Error: 200\n" },
        { -1, &preset->spareProgramData, "Preset Program Number Error: -1\n" },
    };
    for (const auto& c : cases)
    {
        data_test::StdoutCapture capture;
        EXPECT_EQ(&preset->getProgramData(c.index), c.expected);
        EXPECT_EQ(capture.text(), c.printed);
    }
}

TEST(PresetLibrary, AccessRuleAnswersTheSpareOutOfRange)
{
    auto library = std::make_unique<PresetLibrary>();
    EXPECT_TRUE(library->presetData.empty());
    // On an empty library, index -1 reaches the spare preset, whose programs keep default
    // binaries.
    for (const auto& p : library->getPresetData(-1).programData)
        EXPECT_EQ(p.binary, ProgramData().binary);

    library->presetData.push_back(*samplePreset());
    library->presetData.push_back(PresetData());
    struct Case { int index; const PresetData* expected; std::string printed; };
    // A negative index returns the spare silently, while an index past the end prints the message.
    const Case cases[] = {
        { 0, &library->presetData[0], "" },
        { 1, &library->presetData[1], "" },
        { -5, &library->sparePresetData, "" },
        { 2, &library->sparePresetData, "Preset Number Error: 2\n" },
    };
    for (const auto& c : cases)
    {
        data_test::StdoutCapture capture;
        EXPECT_EQ(&library->getPresetData(c.index), c.expected);
        EXPECT_EQ(capture.text(), c.printed);
    }
    EXPECT_EQ(library->getPresetData(0).information.Name, "Name");
}

TEST(DataCenter, FirstInstanceHoldsDefaultsAndIsDeletedAtShutdown)
{
    ASSERT_EQ(x52718_data::DataCenter::getInstanceWithoutCreating(), nullptr);
    auto* centre = x52718_data::DataCenter::getInstance();
    EXPECT_EQ(x52718_data::DataCenter::getInstance(), centre);
    for (const auto& p : centre->libraryData.programData)
        EXPECT_EQ(p.binary, ProgramData().binary);
    EXPECT_EQ(centre->libraryData.favoriteData.programNumbers, x52718_data::FavoriteData::defaultProgramNumbers);
    EXPECT_TRUE(centre->presetLibrary.presetData.empty());

    // deleteAll destroys the instance, and the getter then reports none, so the singleton does not
    // carry into later tests.
    juce::DeletedAtShutdown::deleteAll();
    EXPECT_EQ(x52718_data::DataCenter::getInstanceWithoutCreating(), nullptr);
}
