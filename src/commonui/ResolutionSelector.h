#pragma once

#include <string>

#include "engine/base/Types.h"

// The design resolution, content scale and asset folder set, chosen once at launch from the
// screen width.
class ResolutionSelector {
public:
    enum class Resolution { HDR = 0, HD = 1, SD = 2 };

    // Sets the view's design resolution, the content scale and the search paths
    // ("gfx/<set>", "gfx/<set>/fonts", "gfx/CSB", "gfx", "sfx"). Once per process.
    static void setResolution();
    static Resolution getResolution();
    static const std::string& getResultionString();
    // The resolution folder of a module's resources: "HD" or "HDR" as chosen, "SD" for anything
    // else, so that a module ships no folder for a set it has no pictures of.
    static std::string getModuleResolutionFolder();
    // Whether the screen width lies in one of the ranges whose asset set changed with the
    // cut-offs, (1024, 1280] and (512, 640]; the start-up patches use it.
    static bool resolutionChangePatchNeeded();

    // Back to the state before setResolution (tests).
    static void reset();

    static const engine::Size m_designResolutionSize;
    static const engine::Size m_largeResolutionSize;
    static const engine::Size m_mediumResolutionSize;
    static const engine::Size m_smallResolutionSize;
    static constexpr float m_HDRCutoffWidth = 1280;
    static constexpr float m_HDCutoffWidth = 640;

private:
    static Resolution m_resolution;
    static std::string m_resolutionString;
    static bool m_isResolutionSet;
};
