#include "app/LiveTuningSends.h"

#include "base/ModalDialogState.h"
#include "midi/MidiCommunicationManager.h"

#include <algorithm>

namespace application
{
namespace
{
// What the last tuning handed over was: the function codes of the two edit-buffer dumps.
constexpr juce::uint8 scaleKind = 0x44;
constexpr juce::uint8 octaveKind = 0x45;
} // namespace

LiveTuningSends::LiveTuningSends()
{
    ui::ModalDialogState::getInstance()->addListener(this);
}

LiveTuningSends::~LiveTuningSends()
{
    if (auto* modalState = ui::ModalDialogState::getInstanceWithoutCreating())
        modalState->removeListener(this);
}

bool LiveTuningSends::isNew(juce::uint8 kind, const juce::uint8* bytes, size_t size)
{
    // While an exchange runs the manager drops live values: nothing reaches the instrument.
    if (x52718_midi::MidiCommunicationManager::getInstance()->busy)
    {
        forgetLastSent();
        return false;
    }

    if (lastSent.size() == size + 1 && lastSent[0] == kind && std::equal(bytes, bytes + size, lastSent.begin() + 1))
        return false;

    lastSent.assign(1, kind);
    lastSent.insert(lastSent.end(), bytes, bytes + size);
    return true;
}

void LiveTuningSends::sendScale(const x52718_data::TuneScaleData& scale)
{
    if (isNew(scaleKind, scale.binary.data(), scale.binary.size()))
        x52718_midi::MidiCommunicationManager::getInstance()->transmitCurrentTuneScale(scale);
}

void LiveTuningSends::sendOctave(const x52718_data::TuneOctData& octave)
{
    if (isNew(octaveKind, octave.binary.data(), octave.binary.size()))
        x52718_midi::MidiCommunicationManager::getInstance()->transmitCurrentTuneOct(octave);
}
} // namespace application
