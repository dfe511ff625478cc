#pragma once

#include "app/ApplicationUndoManager.h"
#include "base/ModalDialogState.h"
#include "app/SelectedProgramStatus.h"
#include "app/SelectedTabStatus.h"
#include "data/DataCenter.h"
#include "menu/ApplicationMenuManager.h"
#include "menu/CommandIds.h"

#include <gtest/gtest.h>

#include <vector>

// Tests name the commands as the code does.
namespace CommandIds = x52718_menu::CommandIds;

namespace menu_test
{
inline x52718_data::ProgramData& libraryProgram(int number)
{
    return x52718_data::DataCenter::getInstance()->libraryData.getProgramData(number);
}

// The command manager as the menu, the keys and the buttons reach it.
inline juce::ApplicationCommandManager& commandManager()
{
    return x52718_menu::ApplicationMenuManager::getInstance()->commandManager;
}

// The command's state as the command manager sees it now.
inline bool isEnabled(CommandIds::Id id)
{
    juce::ApplicationCommandInfo info(id);
    auto* target = commandManager().getTargetForCommand(id, info);
    return target != nullptr && (info.flags & juce::ApplicationCommandInfo::isDisabled) == 0;
}

inline bool invoke(CommandIds::Id id)
{
    return commandManager().invoke(juce::ApplicationCommandTarget::InvocationInfo(id), false);
}

// The state right after start-up: program 0 selected, the program tab shown, no modal dialog, an
// empty undo history.
inline void resetApplicationState()
{
    ui::ModalDialogState::getInstance()->setModalDialogOpen(false);
    ui::SelectedProgramStatus::getInstance()->setSelectedPrograms({ 0 });
    ui::SelectedTabStatus::getInstance()->setSelectedTab(0, "PROGRAM");
    application::ApplicationUndoManager::getInstance()->clearUndoHistory();
}

// Every test starts and ends in the state right after start-up.
class MenuTest : public ::testing::Test
{
protected:
    void SetUp() override { resetApplicationState(); }
    void TearDown() override { resetApplicationState(); }

    // The helpers above, by their short names inside the tests.
    static juce::ApplicationCommandManager& commandManager() { return menu_test::commandManager(); }
    static bool isEnabled(CommandIds::Id id) { return menu_test::isEnabled(id); }
    static bool invoke(CommandIds::Id id) { return menu_test::invoke(id); }
};
} // namespace menu_test
