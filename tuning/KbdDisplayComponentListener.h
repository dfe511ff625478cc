#pragma once

// Hears that a page selector of the tuning editor was clicked (message thread).
class KbdDisplayComponentListener
{
public:
    virtual ~KbdDisplayComponentListener() = default;
    virtual void kbdDisplayChanged(int pageIndex) = 0;
};
