/*
 * Makes a banner button, either for the first promoted game or from a default picture, and takes
 * it away again by timeout or by hide. init picks the mode, picture and display time, and create
 * gives null when the picture or the time is unusable. The banner stays invisible until show or
 * showWithTimeout attaches it to a parent; both return the size of the area given to create.
 */
#include "lobby/tiles/MoreGamesBanner.h"

#include <cmath>
#include <new>
#include <string>

#include "ads/InstallationDetection/MoreGamesHandler.h"
#include "commonui/CommonModuleUtils.h"
#include "commonui/NodeCreation.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Assert.h"
#include "engine/services/FileUtils.h"
#include "engine/ui/Button.h"

namespace {
constexpr float kTimeEpsilon = 0.001f;
constexpr int kBannerZ = 1;
}  // namespace

MoreGamesBanner* MoreGamesBanner::create(const engine::Size& area) {
    engine::RefPtr<MoreGamesBanner> banner = NodeCreation::adopt(new (std::nothrow) MoreGamesBanner());
    if (!banner || !banner->init(area)) {
        return nullptr;
    }
    return NodeCreation::autoreleased(banner);
}

bool MoreGamesBanner::init(const engine::Size& area) {
    if (!engine::Layer::init()) {
        return false;
    }
    MoreGamesHandler* handler = MoreGamesHandler::getInstance();
    // A promotion needs all three: data, the feature switch and a network. Offline, the default
    // banner is used even if games are listed.
    const bool promoted = !handler->getMoreGamesData().empty() && handler->isMoreGamesFeatureEnabled() &&
                          CommonModuleUtils::isConnectedToNetwork();
    std::string picture;
    if (promoted) {
        m_bannerMode = Mode::PromotedGame;
        picture = handler->getBannerImagePathForIndex(0);
        m_displayTime = handler->getBannerTimeoutForIndex(0);
    } else {
        m_bannerMode = Mode::DefaultBanner;
        picture = handler->getDefaultBannerImagePath();
        m_displayTime = handler->getDefaultBannerTimeout();
    }
    // A time of about 0 means no banner at all. A negative time passes this check, but
    // showWithTimeout then sets no timer, so the banner stays until it is hidden.
    if (std::fabs(m_displayTime) <= kTimeEpsilon || picture.empty() ||
        !engine::FileUtils::getInstance()->fileExists(picture)) {
        return false;
    }
    m_bannerAreaSize = area;
    engine::ui::Button* button = engine::ui::Button::create(picture);
    // A picture that does not load leaves a button without height, which cannot be scaled.
    if (button == nullptr || button->getContentSize().height <= 0) {
        return false;
    }
    // The height decides the scale: a picture 240 high in an area 120 high gets 0.5. The width
    // follows by the same factor, whatever the area's width.
    button->setScale(area.height / button->getContentSize().height);
    button->setAnchorPoint(engine::Vec2(0.5f, 0));
    button->setPosition(engine::Vec2(getContentSize().width / 2, 0));
    addChild(button);
    button->addTouchEventListener(
        [this](engine::Ref* sender, engine::ui::TouchEventType phase) { onBannerClicked(sender, phase); });
    setVisible(false);
    return true;
}

void MoreGamesBanner::onBannerClicked(engine::Ref*, engine::ui::TouchEventType phase) {
    // The default banner receives clicks but does nothing with them.
    if (phase != engine::ui::TouchEventType::Ended || m_bannerMode != Mode::PromotedGame) {
        return;
    }
    MoreGamesHandler* handler = MoreGamesHandler::getInstance();
    // Asked at the click, so a game installed while the banner was up is launched instead of
    // offered again.
    if (handler->isGameInstalled(0)) {
        handler->performPlayAction(0);
    } else {
        handler->performInstallAction(0);
    }
}

engine::Size MoreGamesBanner::show(engine::Node* parent) {
    GAME_ASSERT(parent != nullptr, "Parent should be not null");
    setVisible(true);
    parent->addChild(this, kBannerZ);
    return m_bannerAreaSize;
}

engine::Size MoreGamesBanner::showWithTimeout(engine::Node* parent, const std::function<void()>& onTimeout) {
    show(parent);
    if (m_displayTime > kTimeEpsilon) {
        runAction(engine::Sequence::create(engine::Delay::create(m_displayTime),
                                           engine::CallFunction::create([this, onTimeout] {
                                               // onTimeout may hide the banner; it must outlive the call.
                                               engine::RefPtr<MoreGamesBanner> keep(this);
                                               // An empty function is allowed: the banner still
                                               // leaves when the time is up.
                                               if (onTimeout) {
                                                   onTimeout();
                                               }
                                               removeFromParent(true);
                                           })));
    }
    return m_bannerAreaSize;
}

// The parent's hold on the banner ends here, so a caller who wants to show it again must keep a
// reference of its own.
void MoreGamesBanner::hide() { removeFromParent(true); }
