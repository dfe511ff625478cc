#pragma once

#include "base/ModalDialogStateObserver.h"
#include "base/Singleton.h"
#include "data/TuneOctData.h"
#include "data/TuneScaleData.h"

#include <juce_events/juce_events.h>

#include <vector>

namespace application
{
// Hands the edited tuning to the instrument's edit buffer, once. One edit reaches the library in
// several steps (the store of its undo step, the editor's reload of the slot, the editor's
// refresh), and each of them hands the same tuning over; at cable speed every dump holds the line
// for about 126 ms. So a tuning equal to the last one handed over (same kind, same bytes) is not
// handed over again until something may have changed what the instrument holds: the tuning tab is
// shown again (forgetLastSent), or a dialog, such as an exchange with the instrument, opened or
// closed. Message thread only.
class LiveTuningSends : public Singleton<LiveTuningSends>,
                        public juce::DeletedAtShutdown,
                        private ui::ModalDialogStateObserver
{
public:
    LiveTuningSends();
    ~LiveTuningSends() override;

    void sendScale(const x52718_data::TuneScaleData& scale);
    void sendOctave(const x52718_data::TuneOctData& octave);

    // The next tuning is handed over whatever it is.
    void forgetLastSent() noexcept { lastSent.clear(); }

private:
    // True when the tuning (kind, then its bytes) differs from the last one handed over; it is
    // then remembered as the last one.
    bool isNew(juce::uint8 kind, const juce::uint8* bytes, size_t size);
    void modalDialogStateChanged() override { forgetLastSent(); }

    std::vector<juce::uint8> lastSent;
};
} // namespace application
