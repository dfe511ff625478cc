#include "app/LiveTuningSends.h"

#include "app/ModalDialogState.h"
#include "midi/MidiCommunicationManager.h"

#include <algorithm>

namespace application
{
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
    if (isNew(0x44, scale.binary.data(), scale.binary.size()))
        x52718_midi::MidiCommunicationManager::getInstance()->transmitCurrentTuneScale(scale);
}

void LiveTuningSends::sendOctave(const x52718_data::TuneOctData& octave)
{
    if (isNew(0x45, octave.binary.data(), octave.binary.size()))
        x52718_midi::MidiCommunicationManager::getInstance()->transmitCurrentTuneOct(octave);
}
} // namespace application
