/*
 * Checks how the factory preset library is installed from memory into a fresh preset folder.
 * presetBytes writes a sample preset library to a temporary file and returns its bytes. It varies
 * program 0 by a variant number, so two variants share the library's identity but differ in
 * content. installedCopy finds the one installed file through the manager's index. The test
 * backdates the installed copy and the index, then installs the same bytes again and expects both
 * times unchanged. It then installs the other variant and expects the copy replaced, with the
 * index still holding one entry.
 */
#include "app/FactoryPresetInstaller.h"
#include "files/PresetFileManager.h"
#include "files/PresetFileWriter.h"
#include "tests/support/RecordSamples.h"
#include "tests/support/FreshPresetFolder.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

using x52718_file::PresetFileManager;

namespace
{
juce::MemoryBlock presetBytes(int variant)
{
    // The temporary folder and its file are removed when this function returns, so the bytes are
    // loaded into memory before that.
    svtn_test::ScopedTempFolder folder;
    auto preset = std::make_unique<x52718_data::PresetData>(files_test::samplePreset("Factory"));
    preset->programData[0] = files_test::sampleProgram(variant);
    const auto file = folder.get().getChildFile("factory.svtnpreset");
    EXPECT_EQ(x52718_file::PresetFileWriter(preset.get()).write(file), 0);
    juce::MemoryBlock bytes;
    file.loadFileAsData(bytes);
    return bytes;
}

juce::File installedCopy()
{
    const auto* index = PresetFileManager::getInstance()->presetFileInformation.get();
    // Answers an empty File unless the index holds exactly one entry, so a duplicated entry makes
    // the existence checks fail.
    return index->getNumChildElements() == 1 ? PresetFileManager::getInstalledFile(*index->getChildElement(0)) : juce::File();
}
} // namespace

// The factory library is installed at every start. An unchanged installed copy is left alone (no
// rewrite of the file or the index); a copy that differs is replaced.
TEST(FactoryPresetInstall, UnchangedCopyIsLeftAloneAndAChangedOneReplaced)
{
    svtn_test::FreshPresetFolder freshFolder;
    const auto bytes = presetBytes(1);
    ASSERT_TRUE(installPresetLibraryFromMemory(bytes.getData(), bytes.getSize()));
    const auto installed = installedCopy();
    ASSERT_TRUE(installed.existsAsFile());

    const auto index = PresetFileManager::getPresetFolder().getChildFile(PresetFileManager::indexFileName);
    // A fixed time far in the past makes any rewrite show as a changed modification time on the
    // copy or on the index.
    const juce::Time past(2001, 0, 1, 0, 0);
    ASSERT_TRUE(installed.setLastModificationTime(past));
    ASSERT_TRUE(index.setLastModificationTime(past));

    ASSERT_TRUE(installPresetLibraryFromMemory(bytes.getData(), bytes.getSize()));
    EXPECT_EQ(installed.getLastModificationTime(), past) << "the same bytes were written again";
    EXPECT_EQ(index.getLastModificationTime(), past);
    EXPECT_EQ(PresetFileManager::getInstance()->presetFileInformation->getNumChildElements(), 1);

    // Another build's factory library (same DataID, other bytes) replaces the copy.
    const auto newer = presetBytes(2);
    // The second variant differs only in program 0's bytes, so replacing the copy must go by
    // content, not by the library's identity.
    ASSERT_TRUE(installPresetLibraryFromMemory(newer.getData(), newer.getSize()));
    juce::MemoryBlock now;
    ASSERT_TRUE(installedCopy().loadFileAsData(now));
    EXPECT_EQ(now, newer);
    EXPECT_EQ(PresetFileManager::getInstance()->presetFileInformation->getNumChildElements(), 1);
}
