#include "app/PreferencesData.h"
#include "fuzz/FuzzTargets.h"

// The preferences file read at every start, then written back by the store.
int fuzz::preferencesFile(const uint8_t* data, size_t size)
{
    const auto file = x52718_preferences::PreferencesData::getPreferencesFile();
    file.replaceWithData(data, size);
    auto* store = x52718_preferences::PreferencesData::getInstance();
    store->getInt("ProgramListHeight", 25);
    store->getBool("AutoReceive", false);
    store->setString("WindowPosition", store->getString("WindowPosition"));
    delete store;
    return 0;
}
