#include "menu/OptionCommands.h"

#include "menu/ApplicationMenuCommands.h"

#include <algorithm>
#include <initializer_list>

namespace x52718_menu
{
namespace
{
constexpr std::initializer_list<juce::CommandID> performedIds {};
} // namespace

bool OptionCommands::performs(juce::CommandID id)
{
    return std::find(performedIds.begin(), performedIds.end(), id) != performedIds.end();
}

bool OptionCommands::perform(ApplicationMenuCommands&, juce::CommandID id)
{
    switch (id)
    {
        default: return false;
    }
}
} // namespace x52718_menu
