#include "app/CurrentTuneScaleData.h"

#include "app/ApplicationUndoManager.h"
#include "app/LiveTuningSends.h"
#include "app/TuningState.h"
#include "app/TuningTabState.h"
#include "app/actions/SetTuneScaleEditAction.h"
#include "data/DataCenter.h"
#include "resources/TuningTemplates.h"

#include <algorithm>
#include <cstdio>

namespace x52718_data
{
CurrentTuneScaleData::CurrentTuneScaleData()
{
    application::ApplicationUndoManager::getInstance()->addChangeListener(this);
}

CurrentTuneScaleData* CurrentTuneScaleData::getInstance()
{
    application::ApplicationUndoManager::getInstance();
    return Singleton<CurrentTuneScaleData>::getInstance();
}

CurrentTuneScaleData::~CurrentTuneScaleData()
{
    if (auto* undoManager = application::ApplicationUndoManager::getInstanceWithoutCreating())
        undoManager->removeChangeListener(this);
}

void CurrentTuneScaleData::selectUserScale(int slot)
{
    const auto lowByte = static_cast<juce::uint8>(slot & 0xFF);
    const int scale = lowByte < 6 ? lowByte : 0;

    workingTuneScale = DataCenter::getInstance()->libraryData.getTuneScaleData(scale);
    for (size_t i = 0; i < tuneScaleEditBuffer.size(); ++i)
        tuneScaleEditBuffer[i] = workingTuneScale.binary[i] & 0x7F;

    notifyChanged();
}

void CurrentTuneScaleData::notifyChanged()
{
    if (tuningTabShown == 1)
        application::LiveTuningSends::getInstance()->sendScale(
            DataCenter::getInstance()->libraryData.getTuneScaleData(scaleSlotOf(currentTuningSlot)));

    triggerAsyncUpdate();
}

bool CurrentTuneScaleData::pasteTuneScale(unsigned templateIndex)
{
    if (templateIndex >= tuneScaleTemplates.size())
        return false;

    // Byte for byte: the tables hold 7-bit bytes already.
    const auto& table = tuneScaleTemplates[templateIndex];
    std::copy(table.begin(), table.end(), tuneScaleEditBuffer.begin());

    auto* undoManager = application::ApplicationUndoManager::getInstance();
    undoManager->beginNewTransaction("PasteTuneScale");
    return undoManager->perform(new x52718_action::SetTuneScaleEditAction(scaleSlotOf(currentTuningSlot)));
}

void CurrentTuneScaleData::setTuneScaleToTuningList(int slot)
{
    if (slot > 6)
    {
        std::printf("setTuneScaleToTuningList:%03d\n", slot);
        return;
    }

    auto& scale = DataCenter::getInstance()->libraryData.getTuneScaleData(storeSlotFor(slot));

    workingTuneScale = scale;
    for (size_t i = 0; i < tuneScaleEditBuffer.size(); ++i)
        workingTuneScale.binary[i] = tuneScaleEditBuffer[i] & 0x7F;
    workingTuneScale.updateMd5();

    // Binary and MD5 only: the slot keeps its information texts.
    scale = workingTuneScale;

    if (tuningTabShown == 1)
        application::LiveTuningSends::getInstance()->sendScale(workingTuneScale);
}

// The working copy is not reloaded here: the tuning editor reselects its slot when the change
// reaches it through the library broadcaster.
void CurrentTuneScaleData::changeListenerCallback(juce::ChangeBroadcaster*)
{
    triggerAsyncUpdate();
}

void CurrentTuneScaleData::handleAsyncUpdate()
{
    callListeners([](CurrentTuneScaleDataObserver& observer) { observer.currentTuneScaleDataChanged(); });
}
} // namespace x52718_data
