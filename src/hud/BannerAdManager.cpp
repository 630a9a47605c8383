/*
 * Shows one banner at a time and keeps the scene's shift in step with it. init measures the
 * network banner and has to run before any showing, because the shift uses that stored height.
 * showBannerAd tries the more-games banner first and goes on to the network's banner on its
 * timeout or when it cannot be shown. m_shownBannerType records which one is up, and the hiding
 * and re-adjusting paths choose by it.
 */
#include "hud/BannerAdManager.h"

#include <utility>

#include "ads/AdsHandler.h"
#include "commonui/CommonModuleUtils.h"
#include "engine/base/Assert.h"
#include "hud/BonusWheelManager.h"
#include "hud/HudLayer.h"
#include "level/progress/PlayerProgressManager.h"
#include "lobby/tiles/MoreGamesBanner.h"
#include "store/SpecialOfferHandler.h"

BannerAdManager::BannerAdManager(HudLayer& hudLayer, GridShift grid, BonusWheelManager& bonusWheelManager,
                                 PlayerProgressManager& playerProgressManager, bool bannersAllowed)
    : m_hudLayer(hudLayer),
      m_grid(std::move(grid)),
      m_bonusWheelManager(bonusWheelManager),
      m_playerProgressManager(playerProgressManager),
      m_areBannersAllowed(bannersAllowed) {}

// Asked again at each showing, because ad fill, the connection and the purchases can change while
// the scene runs.
bool BannerAdManager::canAnyBannerBeShown() const {
    return m_areBannersAllowed && AdsHandler::getInstance()->isBannerFill() &&
           CommonModuleUtils::isConnectedToNetwork() && m_playerProgressManager.m_playerData.purchases.empty();
}

void BannerAdManager::init(float parentToScreenHeightProportion) {
    GAME_ASSERT(parentToScreenHeightProportion > 0, "Invalid value for parentToScreenHeightProportion");
    m_parentToScreenHeightProportion = parentToScreenHeightProportion;
    if (!canAnyBannerBeShown()) {
        return;
    }
    AdsHandler* ads = AdsHandler::getInstance();
    // The banner is shown just to learn its size and hidden again right after. Its height in
    // pixels becomes scene units: 100 pixels at a proportion of 0.5 give a shift of 50. The width
    // stays in pixels.
    const engine::Size pixels = ads->showBannerAd();
    m_bannerSize = engine::Size(pixels.width, pixels.height * m_parentToScreenHeightProportion);
    ads->hideBannerAd();
    m_isBannerSizeKnown = true;
}

void BannerAdManager::showBannerAd() {
    if (!m_areBannersEnabled) {
        return;
    }
    if (m_shownBannerType == BannerType::Custom) {
        removeCustomBanner();
    }
    m_shownBannerType = BannerType::None;
    if (!m_isBannerSizeKnown || !canAnyBannerBeShown()) {
        return;
    }
    // The timeout clears both fields before it asks for the network's banner. showAdMobBanner sets
    // the type only on success, so when it fails the type stays None.
    const bool shown = showCustomBanner([this] {
        m_customBanner = nullptr;  // the banner leaves its parent by itself after this
        m_shownBannerType = BannerType::None;
        showAdMobBanner();
    });
    if (!shown) {
        showAdMobBanner();
    }
}

bool BannerAdManager::showCustomBanner(const std::function<void()>& onTimeout) {
    discardUIAdjustments();
    m_customBanner = MoreGamesBanner::create(m_bannerSize);
    if (!m_customBanner) {
        return false;
    }
    const engine::Size shown = m_customBanner->showWithTimeout(m_hudLayer.getRootNode(), onTimeout);
    if (shown.height <= 0) {
        // A banner without height is of no use: take it away with its timer rather than keep a
        // pointer to it or let its timeout fire later.
        removeCustomBanner();
        return false;
    }
    m_shownBannerType = BannerType::Custom;
    adjustUI();
    return true;
}

// The old shift goes first, so each early return leaves the scene unshifted.
bool BannerAdManager::showAdMobBanner() {
    discardUIAdjustments();
    if (!canAnyBannerBeShown()) {
        return false;
    }
    const engine::Size pixels = AdsHandler::getInstance()->showBannerAd();
    if (pixels.height * m_parentToScreenHeightProportion <= 0) {
        return false;
    }
    m_shownBannerType = BannerType::AdMob;
    // The shift always uses the height measured at initialisation.
    adjustUI();
    return true;
}

void BannerAdManager::hideBannerAd() {
    if (m_shownBannerType == BannerType::Custom) {
        removeCustomBanner();
    } else if (m_shownBannerType == BannerType::AdMob) {
        AdsHandler::getInstance()->hideBannerAd();
    }
    m_shownBannerType = BannerType::None;
    if (m_isBannerSizeKnown && m_areBannersEnabled && canAnyBannerBeShown()) {
        m_customBanner = MoreGamesBanner::create(m_bannerSize);
        if (!m_customBanner) {
            return;
        }
        // Shown without a timeout callback, so this banner does not lead on to the network's one;
        // that waits for the next showBannerAd.
        m_customBanner->show(m_hudLayer.getRootNode());
        m_shownBannerType = BannerType::Custom;
        return;  // the shift stays
    }
    discardUIAdjustments();
}

void BannerAdManager::enableBanners(bool enabled) {
    if (enabled) {
        // Set before the call, because showBannerAd returns at once while banners are disabled.
        m_areBannersEnabled = true;
        showBannerAd();
    } else {
        hideBannerAd();  // still enabled here, so our banner takes the place of a hidden one
        m_areBannersEnabled = false;
    }
}

void BannerAdManager::reAdjustUI() {
    discardUIAdjustments();
    // With no banner shown there is nothing to make room for.
    if (m_shownBannerType != BannerType::None) {
        adjustUI();
    }
}

// The HUD adds the offset to its present position and remembers just the last one, so a shift
// already applied has to be discarded before this runs again. reAdjustUI and both showing methods
// do so.
void BannerAdManager::adjustUI() {
    GAME_ASSERT(m_parentToScreenHeightProportion > 0, "m_parentToScreenHeightProportion should be initialized");
    const engine::Vec2 offset(0, m_bannerSize.height);
    m_bonusWheelManager.adjustForBannerView(offset);
    m_hudLayer.adjustForBannerView(offset);
    // The scene may leave either grid function empty, and calling an empty std::function throws.
    if (m_grid.adjustForBannerView) {
        m_grid.adjustForBannerView(offset);
    }
    SpecialOfferHandler::adjustForBannerView(offset);
}

void BannerAdManager::discardUIAdjustments() {
    m_bonusWheelManager.discardBannerViewAdjustment();
    m_hudLayer.discardBannerViewAdjustment();
    if (m_grid.discardBannerViewAdjustment) {
        m_grid.discardBannerViewAdjustment();
    }
    SpecialOfferHandler::discardBannerViewAdjustment();
}

// Does nothing when no banner is held, so callers need not check first.
void BannerAdManager::removeCustomBanner() {
    if (m_customBanner) {
        m_customBanner->hide();
        m_customBanner = nullptr;
    }
}
