#include "app/FileLayerConnection.h"

#include "app/CurrentTuneOctData.h"
#include "app/CurrentTuneScaleData.h"
#include "app/PreferencesData.h"
#include "app/TuningState.h"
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
        if (isOctaveSlot(slot))
            store<x52718_data::CurrentTuneOctData>(slot, entries, negativeCent);
        else
            store<x52718_data::CurrentTuneScaleData>(slot, entries, negativeCent);
    }

private:
    // Model is the working-copy model of the slot's kind.
    template <typename Model>
    static void store(juce::uint8 slot, const juce::uint8* entries, const juce::uint8* negativeCent)
    {
        auto& buffer = Model::Kind::editBuffer();
        std::copy_n(entries, buffer.size(), buffer.begin());
        auto& flags = Model::getInstance()->negativeCent;
        std::copy_n(negativeCent, flags.size(), flags.begin());
        Model::storePastedBuffer(Model::Kind::slotOf(slot));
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
