#pragma once

#include "tests/menu/FileCommandFixture.h"

#include "files/FileResultCodes.h"
#include "files/LibraryFileWriter.h"
#include "files/ProgramFileWriter.h"
#include "platform/WindowSystemFlush.h"
#include "platform/XEventQueueWatcher.h"
#include "ui/window/MainComponent.h"

namespace menu_test
{
// Drops with another X client, as a file manager or a browser does: the framework's own XDND
// handling turns the URI list into what the window is handed. The main window is shown, with
// program 3 selected.
class FileDropTest : public FileCommandTest
{
protected:
    void SetUp() override
    {
        FileCommandTest::SetUp();
        window = std::make_unique<MainComponent>();
        window->setBounds(100, 100, 900, 700);
        window->addToDesktop(0);
        window->setVisible(true);
        // As in the application: the drag source's messages can wait in the X library's queue,
        // read there by one of the framework's own round trips, where the framework never looks.
        queueWatcher = std::make_unique<platform::XEventQueueWatcher>(*window);
        ASSERT_NE(window->getPeer(), nullptr);
        ASSERT_TRUE(platform::waitUntilViewable(*window->getPeer(), 20000));
        ui::SelectedProgramStatus::getInstance()->setSelectedPrograms({ 3 });
    }

    void TearDown() override
    {
        queueWatcher.reset();
        window.reset();
        FileCommandTest::TearDown();
    }

    void writeProgram(const juce::String& name, const std::string& programName)
    {
        x52718_data::ProgramData program;
        program.setProgramName(programName);
        program.updateMd5();
        ASSERT_EQ(x52718_file::ProgramFileWriter(&program).write(folder.file(name)), 0);
    }

    // Drops the URI on the window and waits until program 3 changed or an alert was shown. The
    // drag source answers into the property the window asks for, or into the one named.
    ::testing::AssertionResult drop(const juce::String& uri, const juce::String& answerProperty = {})
    {
        const auto before = programName(3);
        seam.asked.clear();
        const auto centre = window->getScreenBounds().getCentre();
        juce::ChildProcess source;
        juce::StringArray arguments { juce::String((juce::pointer_sized_uint) window->getPeer()->getNativeHandle()),
                                      juce::String(centre.x), juce::String(centre.y), uri };
        if (answerProperty.isNotEmpty())
            arguments.insert(0, "--property=" + answerProperty);
        if (! source.start(svtn_test::standInCommand("stand_in_drag_source.py", arguments)))
            return ::testing::AssertionFailure() << "the drag source did not start";
        const auto outcome = [&] { return programName(3) != before || ! seam.alertMessages().empty(); };
        // The window's "finished" to the source may still wait in the framework's X output buffer
        // when the drop has taken effect: the loop runs, and so flushes it, until the source ended.
        const auto end = juce::Time::getMillisecondCounter() + 30000;
        while ((! outcome() || source.isRunning()) && juce::Time::getMillisecondCounter() < end)
            juce::MessageManager::getInstance()->runDispatchLoopUntil(10);
        const auto output = source.readAllProcessOutput();
        if (! source.waitForProcessToFinish(20000) || source.getExitCode() != 0)
            return ::testing::AssertionFailure() << "the drop did not finish: " << output;
        if (! outcome())
            return ::testing::AssertionFailure() << "the drop had no effect";
        return ::testing::AssertionSuccess();
    }

    std::unique_ptr<MainComponent> window;
    std::unique_ptr<platform::XEventQueueWatcher> queueWatcher;
};
} // namespace menu_test
