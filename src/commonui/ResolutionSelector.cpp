/*
 * Picks one of three asset sets from the frame width and configures the view, the director and the
 * file search to match. setResolution must run first and once, because the two getters assert that
 * the choice has been made. resolutionChangePatchNeeded stands apart: it reads the frame width
 * itself and works before the choice.
 */
#include "commonui/ResolutionSelector.h"

#include "engine/app/Director.h"
#include "engine/app/View.h"
#include "engine/base/Assert.h"
#include "engine/services/FileUtils.h"

const engine::Size ResolutionSelector::m_designResolutionSize{2048, 1152};
const engine::Size ResolutionSelector::m_largeResolutionSize{2048, 1152};
const engine::Size ResolutionSelector::m_mediumResolutionSize{1024, 576};
const engine::Size ResolutionSelector::m_smallResolutionSize{512, 288};

ResolutionSelector::Resolution ResolutionSelector::m_resolution = ResolutionSelector::Resolution::HDR;
std::string ResolutionSelector::m_resolutionString = "HDR";
bool ResolutionSelector::m_isResolutionSet = false;

void ResolutionSelector::setResolution() {
    GAME_ASSERT(!m_isResolutionSet, "setResolution() can be called only once");
    engine::Director* director = engine::Director::getInstance();
    engine::View* view = director->getView();
    GAME_ASSERT(view != nullptr, "setResolution() needs the GL view");

    view->setDesignResolutionSize(m_designResolutionSize.width, m_designResolutionSize.height,
                                  engine::ResolutionPolicy::FixedHeight);
    const float frameWidth = view->getFrameSize().width;
    float scale = 0;
    // Both cut-offs are exclusive: a frame 1280 wide takes HD and one 640 wide takes SD.
    if (frameWidth > m_HDRCutoffWidth) {
        m_resolution = Resolution::HDR;
        m_resolutionString = "HDR";
        // The scale is the asset height over the design height: 1152/1152 = 1 for HDR, 576/1152 =
        // 0.5 for HD and 288/1152 = 0.25 for SD.
        scale = m_largeResolutionSize.height / m_designResolutionSize.height;
    } else if (frameWidth > m_HDCutoffWidth) {
        m_resolution = Resolution::HD;
        m_resolutionString = "HD";
        scale = m_mediumResolutionSize.height / m_designResolutionSize.height;
    } else {
        m_resolution = Resolution::SD;
        m_resolutionString = "SD";
        scale = m_smallResolutionSize.height / m_designResolutionSize.height;
    }
    director->setContentScaleFactor(scale);
    // The folders of the chosen set come before the shared ones. The paths are built from
    // m_resolutionString, so this must follow the choice above.
    engine::FileUtils::getInstance()->setSearchPaths({"gfx/" + m_resolutionString,
                                                      "gfx/" + m_resolutionString + "/fonts", "gfx/CSB", "gfx",
                                                      "sfx"});
    m_isResolutionSet = true;
}

ResolutionSelector::Resolution ResolutionSelector::getResolution() {
    GAME_ASSERT(m_isResolutionSet, "First setResolution() must be called");
    return m_resolution;
}

const std::string& ResolutionSelector::getResultionString() {
    GAME_ASSERT(m_isResolutionSet, "First setResolution() must be called");
    return m_resolutionString;
}

std::string ResolutionSelector::getModuleResolutionFolder() {
    const std::string& resolution = getResultionString();
    return resolution == "HD" || resolution == "HDR" ? resolution : "SD";
}

bool ResolutionSelector::resolutionChangePatchNeeded() {
    // hasInstance is asked first so that a mere query does not create the director. Without a view
    // the answer is no.
    engine::View* view = engine::Director::hasInstance() ? engine::Director::getInstance()->getView() : nullptr;
    if (view == nullptr) {
        return false;
    }
    const float width = view->getFrameSize().width;
    return (width > 1024 && width <= 1280) || (width > 512 && width <= 640);
}

// Clears only the record of the choice; the view, the content scale and the search paths stay as
// setResolution left them.
void ResolutionSelector::reset() {
    m_resolution = Resolution::HDR;
    m_resolutionString = "HDR";
    m_isResolutionSet = false;
}
