#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The content of the about box: the about picture with the application's version and a notice
// over it. A click anywhere ends the box with 0.
class AboutComponent : public juce::Component
{
public:
    static constexpr int width = 600;
    static constexpr int height = 400;

    AboutComponent();
    ~AboutComponent() override = default;

    void mouseDown(const juce::MouseEvent&) override;
    void paint(juce::Graphics&) override;
    void resized() override;

    juce::Label& getVersionLabel() noexcept { return versionLabel; }
    juce::Label& getNoticeLabel() noexcept { return noticeLabel; }

private:
    juce::Label versionLabel;
    juce::Label noticeLabel;
    juce::Image aboutImage;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(AboutComponent)
};
