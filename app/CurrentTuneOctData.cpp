#include "app/CurrentTuneOctData.h"

#include "app/ApplicationUndoManager.h"
#include "app/LiveTuningSends.h"
#include "app/TuningState.h"
#include "app/TuningTabState.h"
#include "app/actions/SetTuneOctEditAction.h"
#include "data/DataCenter.h"

#include <cstdio>

namespace x52718_data
{
CurrentTuneOctData::CurrentTuneOctData()
{
    application::ApplicationUndoManager::getInstance()->addChangeListener(this);
}

CurrentTuneOctData* CurrentTuneOctData::getInstance()
{
    application::ApplicationUndoManager::getInstance();
    return Singleton<CurrentTuneOctData>::getInstance();
}

CurrentTuneOctData::~CurrentTuneOctData()
{
    if (auto* undoManager = application::ApplicationUndoManager::getInstanceWithoutCreating())
        undoManager->removeChangeListener(this);
}

void CurrentTuneOctData::selectUserOctave(int slot)
{
    if (slot > 6)
    {
        std::printf("TuneOct Change invalid:%03d\n", slot);
        return;
    }

    const auto lowByte = static_cast<juce::uint8>(slot & 0xFF);
    const int octave = lowByte < 6 ? lowByte : 0;

    workingTuneOct = DataCenter::getInstance()->libraryData.getTuneOctData(octave);
    for (size_t i = 0; i < tuneOctEditBuffer.size(); ++i)
        tuneOctEditBuffer[i] = workingTuneOct.binary[i] & 0x7F;

    notifyChanged();
}

void CurrentTuneOctData::notifyChanged()
{
    if (tuningTabShown == 1)
        application::LiveTuningSends::getInstance()->sendOctave(
            DataCenter::getInstance()->libraryData.getTuneOctData(octaveSlotOf(currentTuningSlot)));

    triggerAsyncUpdate();
}

void CurrentTuneOctData::pasteTuneOct()
{
    tuneOctEditBuffer.fill(0);
    for (size_t i = 0; i < entryCount; ++i)
        tuneOctEditBuffer[i * 3] = static_cast<juce::uint8>(i);

    auto* undoManager = application::ApplicationUndoManager::getInstance();
    undoManager->beginNewTransaction("PasteTuneOct");
    undoManager->perform(new x52718_action::SetTuneOctEditAction(octaveSlotOf(currentTuningSlot)));

    notifyChanged();
}

void CurrentTuneOctData::setTuneOctToTuningList(int slot)
{
    if (slot > 6)
    {
        std::printf("setTuneOctToTuningList:%03d\n", slot);
        return;
    }

    auto& octave = DataCenter::getInstance()->libraryData.getTuneOctData(storeSlotFor(slot));

    workingTuneOct = octave;
    for (size_t i = 0; i < tuneOctEditBuffer.size(); ++i)
        workingTuneOct.binary[i] = tuneOctEditBuffer[i] & 0x7F;
    workingTuneOct.updateMd5();

    // Binary and MD5 only: the slot keeps its information texts.
    octave = workingTuneOct;

    if (tuningTabShown == 1)
        application::LiveTuningSends::getInstance()->sendOctave(workingTuneOct);
}

// The working copy is not reloaded here: the tuning editor reselects its slot when the change
// reaches it through the library broadcaster.
void CurrentTuneOctData::changeListenerCallback(juce::ChangeBroadcaster*)
{
    triggerAsyncUpdate();
}

void CurrentTuneOctData::handleAsyncUpdate()
{
    callListeners([](CurrentTuneOctDataObserver& observer) { observer.currentTuneOctDataChanged(); });
}
} // namespace x52718_data
