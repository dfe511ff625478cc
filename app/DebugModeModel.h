#pragma once

#include "base/Singleton.h"

namespace x52718_application
{
// The hidden modes that marker files beside the preferences file switch on. Never deleted: menus
// may still ask while the other singletons go at shutdown. No code clears a flag.
class DebugModeModel : public Singleton<DebugModeModel>
{
public:
    DebugModeModel() = default;
    ~DebugModeModel() override = default;

    bool developerMode = false; // File menu: saving a preset library
    bool debugMode = false;     // Option menu: the debug window
    bool debugView = false;     // program information: the additional fields
};
} // namespace x52718_application
