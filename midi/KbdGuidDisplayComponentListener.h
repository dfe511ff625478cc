#pragma once

// Hears that a note played on the instrument went on or off (message thread).
class KbdGuidDisplayComponentListener
{
public:
    virtual ~KbdGuidDisplayComponentListener() = default;
    virtual void noteStateChanged(int note) = 0;
};
