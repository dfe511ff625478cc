#include "app/FileLayerConnection.h"

#include "app/ApplicationUndoManager.h"
#include "app/CurrentTuneOctData.h"
#include "app/CurrentTuneScaleData.h"
#include "app/PreferencesData.h"
#include "app/TuningState.h"
#include "app/actions/SetTuneOctEditAction.h"
#include "app/actions/SetTuneScaleEditAction.h"
#include "files/PresetFileManager.h"
#include "files/ScalaTuningTarget.h"

#include <algorithm>

namespace application
{
namespace
{
// The tuning editor's state as the target of the Scala files: the selected slot is
// currentTuningSlot, and an imported tuning becomes the edit buffer and is stored into the
// library as one undoable step that holds the imported entries, so undo and redo both give back
// what they should.
class ScalaTuningStore final : public x52718_file::ScalaTuningTarget
{
public:
    juce::uint8 selectedTuningSlot() const override { return currentTuningSlot; }

    void storeImportedTuning(juce::uint8 slot, const juce::uint8* entries, const juce::uint8* negativeCent) override
    {
        auto* undoManager = ApplicationUndoManager::getInstance();
        if (slot < 6)
        {
            std::copy_n(entries, tuneOctEditBuffer.size(), tuneOctEditBuffer.begin());
            auto& flags = x52718_data::CurrentTuneOctData::getInstance()->negativeCent;
            std::copy_n(negativeCent, flags.size(), flags.begin());
            undoManager->beginNewTransaction("PasteTuneOct");
            undoManager->perform(new x52718_action::SetTuneOctEditAction(slot));
        }
        else
        {
            std::copy_n(entries, tuneScaleEditBuffer.size(), tuneScaleEditBuffer.begin());
            auto& flags = x52718_data::CurrentTuneScaleData::getInstance()->negativeCent;
            std::copy_n(negativeCent, flags.size(), flags.begin());
            undoManager->beginNewTransaction("PasteTuneScale");
            undoManager->perform(new x52718_action::SetTuneScaleEditAction(slot - 6));
        }
    }
};
} // namespace

void connectFileLayer()
{
    static ScalaTuningStore tuningStore;
    x52718_file::ScalaTuningTarget::set(&tuningStore);

    // The preferences store is created first, as its folder is taken from it.
    x52718_file::PresetFileManager::locatePreferencesFile = [] {
        x52718_preferences::PreferencesData::getInstance();
        return x52718_preferences::PreferencesData::getPreferencesFile();
    };
}
} // namespace application
