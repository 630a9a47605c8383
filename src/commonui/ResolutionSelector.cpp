#include "commonui/ResolutionSelector.h"

#include "engine/app/Director.h"
#include "engine/app/View.h"
#include "engine/base/Assert.h"
#include "engine/services/FileUtils.h"

namespace {

constexpr float kDesignWidth = 2048;
constexpr float kDesignHeight = 1152;
constexpr float kHDRCutoffWidth = 1280;
constexpr float kHDCutoffWidth = 640;

}  // namespace

ResolutionSelector::Resolution ResolutionSelector::m_resolution = ResolutionSelector::Resolution::HDR;
std::string ResolutionSelector::m_resolutionString = "HDR";
bool ResolutionSelector::m_isResolutionSet = false;

void ResolutionSelector::setResolution() {
    GAME_ASSERT(!m_isResolutionSet, "setResolution() can be called only once");
    engine::Director* director = engine::Director::getInstance();
    engine::View* view = director->getView();
    GAME_ASSERT(view != nullptr, "The GL view has to exist before setResolution()");
    view->setDesignResolutionSize(kDesignWidth, kDesignHeight, engine::ResolutionPolicy::FixedHeight);

    const float frameWidth = view->getFrameSize().width;
    float referenceHeight = kDesignHeight;
    if (frameWidth > kHDRCutoffWidth) {
        m_resolution = Resolution::HDR;
        m_resolutionString = "HDR";
    } else if (frameWidth > kHDCutoffWidth) {
        m_resolution = Resolution::HD;
        m_resolutionString = "HD";
        referenceHeight = 576;
    } else {
        m_resolution = Resolution::SD;
        m_resolutionString = "SD";
        referenceHeight = 288;
    }
    director->setContentScaleFactor(referenceHeight / kDesignHeight);
    engine::FileUtils::getInstance()->setSearchPaths(
        {"gfx/" + m_resolutionString, "gfx/" + m_resolutionString + "/fonts", "gfx/CSB", "gfx", "sfx"});
    m_isResolutionSet = true;
}

ResolutionSelector::Resolution ResolutionSelector::getResolution() {
    GAME_ASSERT(m_isResolutionSet, "First setResolution() must be called");
    return m_resolution;
}

std::string ResolutionSelector::getResultionString() {
    GAME_ASSERT(m_isResolutionSet, "First setResolution() must be called");
    return m_resolutionString;
}

void ResolutionSelector::reset() {
    m_resolution = Resolution::HDR;
    m_resolutionString = "HDR";
    m_isResolutionSet = false;
}
