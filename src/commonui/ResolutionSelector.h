#pragma once

#include <string>

// The one choice, at start-up, of the design resolution, the content scale and the asset folder
// set ("HDR", "HD" or "SD") from the GL view's frame width.
class ResolutionSelector {
public:
    enum class Resolution { HDR = 0, HD = 1, SD = 2 };

    // Once per process; needs the GL view.
    static void setResolution();
    static Resolution getResolution();
    static std::string getResultionString();

    // Forgets the choice (process teardown and tests), so setResolution() may run again.
    static void reset();

private:
    static Resolution m_resolution;
    static std::string m_resolutionString;
    static bool m_isResolutionSet;
};
