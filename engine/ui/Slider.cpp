/*
 * Turns a touch's x position into a whole number between 0 and a maximum, and shows it as a fill
 * over a bar with a ball on top. Touches and setMaxPercent go through setPercent, which clamps the
 * value and moves ball and fill; a size change reaches the same placement step through
 * onSizeChanged. The base widget owns the touch tracking, so the touch handlers run the base
 * version before they send their own events.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/events/Touch.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/NineSliceSprite.h"

namespace engine::ui {

namespace {
// Back to front: bar, fill, ball. Being negative, they stay behind children with z order 0 or
// higher.
constexpr int kBarZ = -3;
constexpr int kProgressZ = -2;
constexpr int kBallZ = -1;
}  // namespace

Slider* Slider::create() { return createObject<Slider>(); }

Slider::~Slider() = default;

bool Slider::init() {
    if (!Widget::init()) return false;
    m_bar = NineSliceSprite::create();
    m_progress = NineSliceSprite::create();
    m_ball = Sprite::create();
    if (m_bar == nullptr || m_progress == nullptr || m_ball == nullptr) return false;
    m_bar->setScale9Enabled(false);
    m_progress->setScale9Enabled(false);
    Node::addChild(m_bar, kBarZ, std::string());
    Node::addChild(m_progress, kProgressZ, std::string());
    Node::addChild(m_ball, kBallZ, std::string());
    ignoreContentAdaptWithSize(true);
    // Only sets the flag while the slider is outside a running scene; the listener is registered
    // on entry.
    setTouchEnabled(true);
    placeBallAndProgress();
    return true;
}

void Slider::loadBarTexture(const std::string& image, ResourceType type) {
    m_bar->loadPicture(image, type);
    refreshContentSize();
}

void Slider::loadProgressBarTexture(const std::string& image, ResourceType type) {
    m_progress->loadPicture(image, type);
    // The fill has no say in the content size, so it is only fitted to the current one.
    onSizeChanged();
}

void Slider::loadBallTextures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                              ResourceType type) {
    m_ballNormal = normal;
    m_ballPressed = pressed;
    m_ballDisabled = disabled;
    m_ballType = type;
    m_ballShown.clear();
    // Forces a load even if the name is unchanged, since the resource type may differ.
    m_ballLoaded = false;
    updatePressState();
}

// Each state shows its own ball picture, or the normal one when it has none.
void Slider::showBall(const std::string& image) {
    // With normal "a.png" and no pressed picture, a press chooses "a.png" again, finds it already
    // shown and loads nothing.
    const std::string& chosen = image.empty() ? m_ballNormal : image;
    if (m_ballLoaded && chosen == m_ballShown) return;  // a missing picture is reported once, not on every press
    m_ballShown = chosen;
    m_ballLoaded = true;
    NineSliceSprite::loadSpritePicture(m_ball, chosen, m_ballType);
}

void Slider::onPressStateChangedToNormal() { showBall(m_ballNormal); }
void Slider::onPressStateChangedToPressed() { showBall(m_ballPressed); }
void Slider::onPressStateChangedToDisabled() { showBall(m_ballDisabled); }

void Slider::setPercent(int percent) {
    m_percent = std::clamp(percent, 0, m_maxPercent);
    placeBallAndProgress();
}

void Slider::setMaxPercent(int maxPercent) {
    // A maximum of at least 1 keeps the division in placeBallAndProgress defined and the clamp
    // bounds in order.
    m_maxPercent = std::max(1, maxPercent);
    // Clamps again and redraws: 80 under a new maximum of 50 becomes 50, while 30 stays 30 but now
    // fills 0.6 of the bar.
    setPercent(m_percent);
}

void Slider::addEventListener(EventCallback callback) { m_callback = std::move(callback); }

void Slider::setScale9Enabled(bool enabled) {
    // A repeated enable must stop here, or rememberAdaptationForScale9 would save the already
    // switched-off adaptation as the one to restore.
    if (enabled == m_scale9Enabled) return;
    m_scale9Enabled = enabled;
    m_bar->setScale9Enabled(enabled);
    m_progress->setScale9Enabled(enabled);
    rememberAdaptationForScale9(enabled);
}

void Slider::setCapInsetsBarRenderer(const Rect& insets) { m_bar->setCapInsets(insets); }

void Slider::setCapInsetsProgressBar(const Rect& insets) { m_progress->setCapInsets(insets); }

// Uses the original size, because the preferred size is itself set from the content size in
// onSizeChanged.
Size Slider::getVirtualRendererSize() const { return m_bar != nullptr ? m_bar->getOriginalSize() : Size(); }

Node* Slider::getVirtualRenderer() { return m_bar; }

void Slider::onSizeChanged() {
    if (m_bar == nullptr || m_progress == nullptr) return;
    const Size& size = getContentSize();
    const Vec2 centre(size.width / 2, size.height / 2);
    m_bar->setPreferredSize(size);
    m_bar->setPosition(centre);
    m_progress->setPreferredSize(size);
    m_progress->setPosition(centre);
    placeBallAndProgress();
}

void Slider::placeBallAndProgress() {
    if (m_ball == nullptr || m_progress == nullptr) return;
    const Size& size = getContentSize();
    // The casts avoid integer division, which would give 0 for anything below the maximum. At 25
    // of 100 and width 200 the ball sits at x 50.
    const float fraction = static_cast<float>(m_percent) / static_cast<float>(m_maxPercent);
    m_ball->setPosition(size.width * fraction, size.height / 2);
    m_progress->setFill(fraction, false);
}

void Slider::setPercentFromWorld(const Vec2& worldPoint) {
    const float width = getContentSize().width;
    if (width <= 0) return;
    // Local x 151 on a width of 200 with maximum 10 gives 7.55, which rounds to 8.
    const float fraction = toNodeSpace(worldPoint).x / width;
    const float percent = std::round(fraction * static_cast<float>(m_maxPercent));
    // Clamped while still a float, as converting an out-of-range float to int is undefined. NaN
    // would pass through the clamp, so it is tested first.
    setPercent(std::isnan(percent) ? 0 : static_cast<int>(std::clamp(percent, 0.0f, static_cast<float>(m_maxPercent))));
}

void Slider::send(EventType type) {
    // Calls a copy, so a callback that replaces the listener does not destroy the function being
    // run.
    if (EventCallback callback = m_callback) callback(this, type);
}

bool Slider::onTouchBegan(Touch* touch, Event* event) {
    // Callbacks may drop the last other reference to the slider; this one keeps it alive until the
    // handler returns.
    RefPtr<Slider> keep(this);
    if (!Widget::onTouchBegan(touch, event)) return false;
    // Set before BallDown is sent, so a listener reading the percentage there already gets the new
    // value.
    setPercentFromWorld(touch->getLocation());
    send(EventType::BallDown);
    send(EventType::PercentChanged);
    return true;
}

void Slider::onTouchMoved(Touch* touch, Event* event) {
    if (!isFollowingTouch(touch)) return;
    RefPtr<Slider> keep(this);
    Widget::onTouchMoved(touch, event);
    // Tested again because the base call runs parent handlers and callbacks, which may have ended
    // the tracking or taken the touch over.
    if (!isFollowingTouch(touch) || isTouchTakenOver()) return;
    setPercentFromWorld(touch->getLocation());
    send(EventType::PercentChanged);
}

void Slider::onTouchEnded(Touch* touch, Event* event) {
    if (!isFollowingTouch(touch)) return;
    RefPtr<Slider> keep(this);
    const bool takenOver = isTouchTakenOver();  // the base forgets it when the touch ends
    Widget::onTouchEnded(touch, event);
    // The release point is not turned into a percentage; the value stays as it was.
    send(takenOver ? EventType::BallCancel : EventType::BallUp);
}

void Slider::onTouchCancelled(Touch* touch, Event* event) {
    if (!isFollowingTouch(touch)) return;
    RefPtr<Slider> keep(this);
    Widget::onTouchCancelled(touch, event);
    send(EventType::BallCancel);
}

Widget* Slider::createCloneInstance() const { return Slider::create(); }

void Slider::copySpecialProperties(const Widget* model) {
    const auto* slider = dynamic_cast<const Slider*>(model);
    if (slider == nullptr) return;
    m_bar->copyPictureFrom(*slider->m_bar);
    m_progress->copyPictureFrom(*slider->m_progress);
    // Written directly, not through setScale9Enabled, because Widget::copyProperties copies the
    // adaptation settings itself afterwards.
    m_scale9Enabled = slider->m_scale9Enabled;
    m_ballNormal = slider->m_ballNormal;
    m_ballPressed = slider->m_ballPressed;
    m_ballDisabled = slider->m_ballDisabled;
    m_ballType = slider->m_ballType;
    m_ballShown.clear();
    // Makes the updatePressState call that closes Widget::copyProperties load the ball picture for
    // the copied state.
    m_ballLoaded = false;
    m_maxPercent = slider->m_maxPercent;
    // Needs the new maximum in place: 150 of 200 would otherwise be cut to the default 100.
    setPercent(slider->m_percent);
}

}  // namespace engine::ui
