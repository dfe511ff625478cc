#include "app/PreferencesData.h"
#include "fuzz/FuzzTargets.h"

// The preferences file read at every start, then written back by the store. When it had to be
// salvaged, the file written back is read by the next start as it stands.
int fuzz::preferencesFile(const uint8_t* data, size_t size)
{
    using x52718_preferences::PreferencesData;
    const auto file = PreferencesData::getPreferencesFile();
    file.replaceWithData(data, size);
    auto* store = PreferencesData::getInstance();
    store->getInt("ProgramListHeight", 25);
    store->getBool("AutoReceive", false);
    store->setString("WindowPosition", store->getString("WindowPosition"));
    const auto salvaged = store->wasReset();
    const auto copy = store->damagedCopy();
    delete store;
    if (salvaged)
    {
        copy.deleteFile();
        const auto* next = PreferencesData::getInstance();
        require(! next->wasReset(), "the file written back after a salvage is not read by the next start");
        require(next->damagedCopy() == juce::File(), "the next start kept another damaged copy");
        delete next;
    }
    return 0;
}
