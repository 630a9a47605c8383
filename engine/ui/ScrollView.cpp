/*
 * Moves one inner container inside a clipped view and reports it through a single callback. Drags,
 * auto-scroll steps, jumps and refits to a new size go through moveInnerContainer, which sets the
 * position, sends the events and refreshes the edge flags. Touches on the view arrive in the
 * onTouch methods, those on widgets inside in interceptTouchEvent; both feed handlePress,
 * handleMove and handleRelease, and a release may start an auto-scroll that update then advances.
 * Callbacks run in the middle of these steps, so a handler can release the view or start another
 * scroll before the calling method resumes.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/app/Director.h"
#include "engine/events/Touch.h"

namespace engine::ui {

namespace {

// A deadline counts as reached within a microsecond, so 120 frames of 1/60 s reach 2 s.
constexpr double kDeadlineSlack = 1e-6;
// Lower bound for the divisor in releaseVelocity; moves with equal time stamps would otherwise
// divide by zero.
constexpr double kMinimumVelocitySpan = 1.0 / 60.0;
constexpr size_t kVelocityMoves = 3;
// Tolerance in points, so that rounding in the position does not hide an arrival at an end.
constexpr float kEdgeSlack = 1e-3f;

// NaN counts as 0 so that a bad percentage cannot poison the container's position.
float clampPercent(float percent) { return std::isnan(percent) ? 0.0f : std::clamp(percent, 0.0f, 100.0f); }

// Fast at first, slowing to a stop: t = 0.5 already gives 0.75 of the way.
float attenuate(double t) { return static_cast<float>(1.0 - (1.0 - t) * (1.0 - t)); }

}  // namespace

// The inner container tells its scroll view about every removal, whoever makes it (an item's
// own removeFromParent included), so a list view never keeps an item that left it.
class InnerContainer : public Layout {
public:
    static InnerContainer* create(ScrollView* owner) {
        InnerContainer* inner = createObject<InnerContainer>();
        if (inner != nullptr) inner->m_owner = owner;
        return inner;
    }
    void detachOwner() { m_owner = nullptr; }

    using Layout::addChild;
    void removeChild(Node* child, bool cleanup) override {
        // The removal may drop the last reference to the child, which is still read and passed to
        // the owner below.
        RefPtr<Node> keep(child);
        // Noted before the call, so the owner hears just of a child that was in this container and
        // has really left it.
        const bool mine = child != nullptr && child->getParent() == this;
        Layout::removeChild(child, cleanup);
        if (mine && child->getParent() != this && m_owner != nullptr) m_owner->onInnerChildRemoved(child);
    }
    void removeAllChildren(bool cleanup) override {
        Layout::removeAllChildren(cleanup);
        // Sent after the removal, even when the container was already empty.
        if (m_owner != nullptr) m_owner->onInnerChildrenCleared();
    }

protected:
    InnerContainer() = default;

private:
    template <class U, class... A>
    friend U* ::engine::createObject(A&&...);
    ScrollView* m_owner = nullptr;  // the scroll view holds this container, not the reverse
};

// Someone else may hold a reference to the container and outlive the view. Cutting the back
// pointer keeps later removals from calling into a destroyed object. The cast yields null when
// init never created a container.
ScrollView::~ScrollView() {
    if (auto* inner = dynamic_cast<InnerContainer*>(m_inner)) inner->detachOwner();
}

void ScrollView::onInnerChildRemoved(Node*) {}

void ScrollView::onInnerChildrenCleared() {}

bool ScrollView::init() {
    if (!Layout::init()) return false;
    m_inner = InnerContainer::create(this);
    if (m_inner == nullptr) return false;
    m_inner->setAnchorPoint(Vec2::ZERO);
    // Node's version is named on purpose: addChild of this class forwards to m_inner and would try
    // to add the container to itself.
    Node::addChild(m_inner, 0, std::string());
    setClippingEnabled(true);
    setTouchEnabled(true);
    applyInnerSize();
    return true;
}

void ScrollView::onEnter() {
    Layout::onEnter();
    // Scheduled on every entry: a cleanup while outside the scene removes the schedule.
    scheduleUpdate();
}

void ScrollView::addEventListener(EventCallback callback) { m_callback = std::move(callback); }

void ScrollView::sendEvent(EventType type) {
    // Works on a copy of the callback, since a handler may call addEventListener and replace the
    // function that is running. The reference keeps the view alive until the handler returns.
    if (EventCallback callback = m_callback) {
        RefPtr<ScrollView> keep(this);
        callback(this, type);
    }
}

void ScrollView::setDirection(Direction direction) { m_direction = direction; }

bool ScrollView::scrollsVertically() const {
    return m_direction == Direction::Vertical || m_direction == Direction::Both;
}

bool ScrollView::scrollsHorizontally() const {
    return m_direction == Direction::Horizontal || m_direction == Direction::Both;
}

// Drops the part of a movement along an axis that does not scroll; with Direction::None nothing is
// left.
Vec2 ScrollView::restrictToDirection(const Vec2& delta) const {
    return Vec2(scrollsHorizontally() ? delta.x : 0.0f, scrollsVertically() ? delta.y : 0.0f);
}

// ---- geometry ----

const Size& ScrollView::getInnerContainerSize() const { return m_inner->getContentSize(); }

Vec2 ScrollView::getInnerContainerPosition() const { return m_inner->getPosition(); }

// A view 100 high with a container 300 high gives −200. A container that fits gives 0, so the
// lower bound never exceeds the upper bound of 0 that clampPosition passes to std::clamp.
Vec2 ScrollView::getMinPosition() const {
    const Size& view = getContentSize();
    const Size& inner = m_inner->getContentSize();
    return Vec2(std::min(0.0f, view.width - inner.width), std::min(0.0f, view.height - inner.height));
}

Vec2 ScrollView::clampPosition(const Vec2& position) const {
    const Vec2 min = getMinPosition();
    return Vec2(std::clamp(position.x, min.x, 0.0f), std::clamp(position.y, min.y, 0.0f));
}

void ScrollView::setInnerContainerSize(const Size& size) {
    // Stored as requested, before it is raised to the view size. With 300 requested, a view of 400
    // gives a container of 400, and shrinking the view to 200 brings it back to 300.
    m_requestedInnerSize = size;
    applyInnerSize();
}

void ScrollView::onSizeChanged() {
    Layout::onSizeChanged();
    // The size can change before init has created the container; init fits it afterwards.
    if (m_inner != nullptr) applyInnerSize();
}

// Refits the container after a change of the view or of the requested size. The old sizes and
// position must be read before anything is overwritten, because the offset of the top edge is
// measured against the view size of the previous fit.
void ScrollView::applyInnerSize() {
    const Size& view = getContentSize();
    const Size old = m_inner->getContentSize();
    const Size size(std::max(m_requestedInnerSize.width, view.width),
                    std::max(m_requestedInnerSize.height, view.height));
    const Vec2 position = m_inner->getPosition();
    // The top edge keeps its distance from the top of the view.
    const float topOffset = position.y + old.height - m_viewSizeForInner.height;
    m_viewSizeForInner = view;
    if (size != old) m_inner->setContentSize(size);
    // With a view 100 high, a container growing from 300 to 500 while at the top (y = −200, offset
    // 0) moves to 100 + 0 − 500 = −400, still the top. On the first fit all old values are 0, so
    // the view starts at the top.
    const Vec2 target = clampPosition(Vec2(position.x, view.height + topOffset - size.height));
    if (target != position) {
        moveInnerContainer(target, false);
    } else {
        // The ends may have shifted with the size although the position did not, so the flags are
        // refreshed without events.
        updateEnds(false);
    }
}

void ScrollView::setInnerContainerPosition(const Vec2& position) { moveInnerContainer(position, false); }

// The position is set before any event, so handlers read the new one. The scrolling flag is true
// for drags and auto-scrolls, and enables both Scrolling and the events for reaching an end.
void ScrollView::moveInnerContainer(const Vec2& position, bool scrolling) {
    if (position == m_inner->getPosition()) return;
    // A handler may release the last outside reference, and updateEnds still needs the members.
    RefPtr<ScrollView> keep(this);
    m_inner->setPosition(position);
    if (scrolling) sendEvent(EventType::Scrolling);
    sendEvent(EventType::ContainerMoved);
    updateEnds(scrolling);
}

// Compares the position with the ends and remembers which ones are touched. An end is reported on
// the change from away to there, so resting at it sends nothing more.
void ScrollView::updateEnds(bool send) {
    const Vec2 position = m_inner->getPosition();
    const Vec2 min = getMinPosition();
    // The four arrays follow the order of Edge. When the container just fits, both ends of an axis
    // count as reached together.
    const bool now[kEdgeCount] = {position.y <= min.y + kEdgeSlack, position.y >= -kEdgeSlack,
                                  position.x >= -kEdgeSlack, position.x <= min.x + kEdgeSlack};
    const bool relevant[kEdgeCount] = {scrollsVertically(), scrollsVertically(), scrollsHorizontally(),
                                       scrollsHorizontally()};
    const EventType events[kEdgeCount] = {EventType::ScrollToTop, EventType::ScrollToBottom, EventType::ScrollToLeft,
                                          EventType::ScrollToRight};
    bool arrived[kEdgeCount] = {};
    // The flags are completed for all edges before the first event goes out, because a handler may
    // move the container and enter this method again. They are also updated when nothing is sent,
    // so a jump to an end is not reported by a later drag.
    for (int edge = 0; edge < kEdgeCount; ++edge) {
        arrived[edge] = now[edge] && !m_atEdge[edge];
        m_atEdge[edge] = now[edge];
    }
    if (!send) return;
    for (int edge = 0; edge < kEdgeCount; ++edge) {
        if (arrived[edge] && relevant[edge]) sendEvent(events[edge]);
    }
}

// ---- jumps ----

void ScrollView::jumpToTop() {
    // Without this the next update would pull the container back onto the path of the running
    // auto-scroll.
    stopAutoScroll();
    moveInnerContainer(clampPosition(Vec2(m_inner->getPositionX(), getMinPosition().y)), false);
}

void ScrollView::jumpToBottom() {
    stopAutoScroll();
    moveInnerContainer(clampPosition(Vec2(m_inner->getPositionX(), 0.0f)), false);
}

void ScrollView::jumpToLeft() {
    stopAutoScroll();
    moveInnerContainer(clampPosition(Vec2(0.0f, m_inner->getPositionY())), false);
}

void ScrollView::jumpToRight() {
    stopAutoScroll();
    moveInnerContainer(clampPosition(Vec2(getMinPosition().x, m_inner->getPositionY())), false);
}

void ScrollView::jumpToPercentVertical(float percent) {
    stopAutoScroll();
    const float p = clampPercent(percent);
    // Vertical percentages count from the top, where y is most negative: with a minimum of −200,
    // 25 gives −150 and 100 gives 0.
    moveInnerContainer(Vec2(m_inner->getPositionX(), getMinPosition().y * (1.0f - p / 100.0f)), false);
}

void ScrollView::jumpToPercentHorizontal(float percent) {
    stopAutoScroll();
    const float p = clampPercent(percent);
    // Horizontal percentages grow away from x = 0: with a minimum of −200, 25 gives −50.
    moveInnerContainer(Vec2(getMinPosition().x * p / 100.0f, m_inner->getPositionY()), false);
}

// ---- auto-scroll ----

void ScrollView::scrollToTop(float seconds, bool attenuated) {
    startAutoScroll(Vec2(m_inner->getPositionX(), getMinPosition().y), seconds, attenuated);
}

void ScrollView::scrollToBottom(float seconds, bool attenuated) {
    startAutoScroll(Vec2(m_inner->getPositionX(), 0.0f), seconds, attenuated);
}

void ScrollView::scrollToLeft(float seconds, bool attenuated) {
    startAutoScroll(Vec2(0.0f, m_inner->getPositionY()), seconds, attenuated);
}

void ScrollView::scrollToRight(float seconds, bool attenuated) {
    startAutoScroll(Vec2(getMinPosition().x, m_inner->getPositionY()), seconds, attenuated);
}

void ScrollView::scrollToPercentVertical(float percent, float seconds, bool attenuated) {
    const float p = clampPercent(percent);
    startAutoScroll(Vec2(m_inner->getPositionX(), getMinPosition().y * (1.0f - p / 100.0f)), seconds, attenuated);
}

void ScrollView::scrollToPercentHorizontal(float percent, float seconds, bool attenuated) {
    const float p = clampPercent(percent);
    startAutoScroll(Vec2(getMinPosition().x * p / 100.0f, m_inner->getPositionY()), seconds, attenuated);
}

void ScrollView::startAttenuatingAutoScroll(const Vec2& deltaMove, const Vec2& initialVelocity) {
    const Vec2 position = m_inner->getPosition();
    // Clamped before the distance is measured, so a fling cut short by an end also takes less
    // time. At 400 points per second, 100 points take 0.5 s, but 40 points take 0.2 s.
    const Vec2 target = clampPosition(position + restrictToDirection(deltaMove));
    const float distance = (target - position).length();
    const float speed = initialVelocity.length();
    // Attenuated along 1 − (1 − t)², the motion starts at 2·d ÷ T: T = 2·d ÷ |v| keeps |v|.
    const float seconds = speed > 0 ? 2.0f * distance / speed : 0.0f;
    startAutoScroll(target, seconds, true);
}

void ScrollView::startInertiaScroll(const Vec2& velocity) {
    startAttenuatingAutoScroll(velocity * kInertiaDeltaPerVelocity, velocity);
}

// Replaces a running auto-scroll, which then ends without AutoscrollEnded. For a positive time the
// container first moves in the next update. The target is fixed here and does not follow later
// changes of the container size.
void ScrollView::startAutoScroll(const Vec2& target, float seconds, bool attenuated) {
    RefPtr<ScrollView> keep(this);
    m_autoScroll = AutoScroll();
    const uint64_t run = ++m_autoScrollRun;
    // Written as a negation so that NaN also takes the immediate path.
    if (!(seconds > 0)) {
        moveInnerContainer(target, true);
        // A handler called by the move may have started or stopped a scroll; the changed run
        // number then suppresses the end event of this one.
        if (run == m_autoScrollRun) sendEvent(EventType::AutoscrollEnded);
        return;
    }
    m_autoScroll.active = true;
    m_autoScroll.attenuated = attenuated;
    m_autoScroll.start = m_inner->getPosition();
    m_autoScroll.target = target;
    m_autoScroll.duration = seconds;
}

// Sends no event. The new run number also tells an update or immediate scroll whose handler called
// this that its run is over.
void ScrollView::stopAutoScroll() {
    m_autoScroll = AutoScroll();
    ++m_autoScrollRun;
}

// For a 2 s attenuated run from y = −200 to 0, 0.5 s gives t = 0.25, progress 0.4375 and y =
// −112.5.
void ScrollView::update(float dt) {
    if (!m_autoScroll.active) return;
    RefPtr<ScrollView> keep(this);
    m_autoScroll.elapsed += dt;
    const bool done = m_autoScroll.elapsed >= m_autoScroll.duration - kDeadlineSlack;
    const double t = done ? 1.0 : m_autoScroll.elapsed / m_autoScroll.duration;
    const float progress = m_autoScroll.attenuated ? attenuate(t) : static_cast<float>(t);
    const Vec2 target = m_autoScroll.target;
    // The last step uses the target itself, so no rounding error remains at the end.
    const Vec2 position = done ? target : m_autoScroll.start + (target - m_autoScroll.start) * progress;
    const uint64_t run = m_autoScrollRun;
    // Cleared before the move, so handlers see the scroll as finished and one they start is not
    // switched off afterwards.
    if (done) m_autoScroll.active = false;
    moveInnerContainer(position, true);
    if (done && run == m_autoScrollRun) sendEvent(EventType::AutoscrollEnded);
}

// ---- drag ----

double ScrollView::now() const { return Director::hasInstance() ? Director::getInstance()->getTotalTime() : 0.0; }

// A press catches a container that is still gliding. The press time serves as the start of the
// span when the drag has too few moves to supply one.
void ScrollView::handlePress() {
    stopAutoScroll();
    m_touchPressed = true;
    m_scrolling = false;
    m_moves.clear();
    m_pressTime = now();
}

void ScrollView::handleMove(const Touch* touch) {
    if (!m_touchPressed) return;
    RefPtr<ScrollView> keep(this);
    // Both points are converted to node space before subtracting, so the step is measured in the
    // coordinates of the view even when it is scaled or rotated.
    const Vec2 delta =
        restrictToDirection(toNodeSpace(touch->getLocation()) - toNodeSpace(touch->getPreviousLocation()));
    m_moves.push_back(Move{now(), delta});
    // Keeps one move more than the velocity counts; the extra one supplies the time at which the
    // counted span begins.
    if (m_moves.size() > kVelocityMoves + 1) m_moves.erase(m_moves.begin());
    if (!m_scrolling) {
        m_scrolling = true;
        sendEvent(EventType::ScrollingBegan);
    }
    // The position is read after ScrollingBegan, so a change made by its handler is kept. With
    // bounce off each step is clamped, so dragging back from an end moves the container at once.
    Vec2 target = m_inner->getPosition() + delta;
    if (!m_bounceEnabled) target = clampPosition(target);
    moveInnerContainer(target, true);
}

// For moves at 0.10, 0.12, 0.14 and 0.16 s of 10 points each, the last three sum to 30 points over
// 0.06 s, which is 500 points per second.
Vec2 ScrollView::releaseVelocity() const {
    if (m_moves.empty()) return Vec2();
    const size_t count = std::min(kVelocityMoves, m_moves.size());
    const size_t first = m_moves.size() - count;
    Vec2 distance;
    for (size_t i = first; i < m_moves.size(); ++i) distance += m_moves[i].delta;
    // The span runs from the event before the first of these moves to the last one.
    const double from = first > 0 ? m_moves[first - 1].time : m_pressTime;
    const double span = std::max(kMinimumVelocitySpan, m_moves.back().time - from);
    return distance * static_cast<float>(1.0 / span);
}

// Serves both ended and cancelled touches. A second call for the same press returns at once.
void ScrollView::handleRelease() {
    if (!m_touchPressed) return;
    RefPtr<ScrollView> keep(this);
    m_touchPressed = false;
    // Must be computed before m_moves is cleared.
    const Vec2 velocity = releaseVelocity();
    m_moves.clear();
    if (m_scrolling) {
        m_scrolling = false;
        sendEvent(EventType::ScrollingEnded);
    }
    // A fling takes precedence over the bounce. Its default target is clamped, so it also brings
    // an over-pulled container back into range, without Bounce events.
    if (m_inertiaEnabled && velocity != Vec2()) {
        startInertiaScroll(velocity);
    } else if (m_bounceEnabled) {
        startBounceBack();
    }
}

// Does nothing within the range. With a minimum of −200, a container pulled to y = −230 lies past
// the top, sends BounceTop and returns to −200.
void ScrollView::startBounceBack() {
    const Vec2 position = m_inner->getPosition();
    const Vec2 target = clampPosition(position);
    if (target == position) return;
    const Vec2 min = getMinPosition();
    if (position.y < min.y) sendEvent(EventType::BounceTop);
    if (position.y > 0) sendEvent(EventType::BounceBottom);
    if (position.x > 0) sendEvent(EventType::BounceLeft);
    if (position.x < min.x) sendEvent(EventType::BounceRight);
    // The position is read again because the handlers above may have moved the container.
    startAutoScroll(clampPosition(m_inner->getPosition()), kBounceBackSeconds, true);
}

bool ScrollView::onTouchBegan(Touch* touch, Event* event) {
    RefPtr<ScrollView> keep(this);
    // A touch refused by the base class leaves the drag state and a running auto-scroll untouched.
    if (!Layout::onTouchBegan(touch, event)) return false;
    handlePress();
    return true;
}

void ScrollView::onTouchMoved(Touch* touch, Event* event) {
    if (!isFollowingTouch(touch)) return;
    RefPtr<ScrollView> keep(this);
    Layout::onTouchMoved(touch, event);
    // Tested again after the base call, whose handling may have changed either condition.
    if (isFollowingTouch(touch) && !isTouchTakenOver()) handleMove(touch);
}

void ScrollView::onTouchEnded(Touch* touch, Event* event) {
    // Asked before the base call, so the release below goes ahead whatever state that call leaves.
    if (!isFollowingTouch(touch)) return;
    RefPtr<ScrollView> keep(this);
    Layout::onTouchEnded(touch, event);
    handleRelease();
}

void ScrollView::onTouchCancelled(Touch* touch, Event* event) {
    if (!isFollowingTouch(touch)) return;
    RefPtr<ScrollView> keep(this);
    Layout::onTouchCancelled(touch, event);
    // A cancelled drag ends like a released one, including fling or bounce.
    handleRelease();
}

// Handles touches that began on a widget inside. They are passed to the base class when this view
// cannot scroll; otherwise this view keeps them and decides whether they become a drag.
void ScrollView::interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) {
    if (!isTouchEnabled() || m_direction == Direction::None) {
        Layout::interceptTouchEvent(type, sender, touch);
        return;
    }
    RefPtr<ScrollView> keep(this);
    switch (type) {
        case TouchEventType::Began:
            m_childTouchTakenOver = false;
            m_childTouchStart = toNodeSpace(touch->getLocation());
            // Stops an auto-scroll right away, before it is known whether the touch is a tap or a
            // drag.
            handlePress();
            break;
        case TouchEventType::Moved:
            if (!m_childTouchTakenOver) {
                const Vec2 offset = restrictToDirection(toNodeSpace(touch->getLocation()) - m_childTouchStart);
                // Measured from the start point along the scroll direction: 30 points sideways in
                // a vertical view count as 0, and exactly 10 is not enough.
                if (offset.length() > kTakeOverDistance) {
                    m_childTouchTakenOver = true;
                    sender->m_touchTakenOver = true;
                    sender->setHighlighted(false);
                }
            }
            // The move that crosses the limit already scrolls, but by its own step: with steps of
            // 4 points, the third reaches 12 and shifts the container by 4.
            if (m_childTouchTakenOver) handleMove(touch);
            break;
        case TouchEventType::Ended:
        case TouchEventType::Canceled:
            if (m_childTouchTakenOver) {
                handleRelease();
            } else {
                // The touch stayed with the widget and no ScrollingBegan was sent, so the press is
                // dropped without ScrollingEnded or a fling.
                m_touchPressed = false;
                m_moves.clear();
            }
            m_childTouchTakenOver = false;
            break;
    }
}

// ---- children ----

void ScrollView::addChild(Node* child, int localZOrder, int tag) { m_inner->addChild(child, localZOrder, tag); }

void ScrollView::addChild(Node* child, int localZOrder, const std::string& name) {
    m_inner->addChild(child, localZOrder, name);
}

// Children that are not in the container go to the base class, which covers nodes attached to the
// view itself.
void ScrollView::removeChild(Node* child, bool cleanup) {
    if (child != nullptr && child->getParent() == m_inner) {
        m_inner->removeChild(child, cleanup);
    } else {
        Layout::removeChild(child, cleanup);
    }
}

// Empties the container and leaves the container itself in place.
void ScrollView::removeAllChildren(bool cleanup) { m_inner->removeAllChildren(cleanup); }

const RefVector<Node>& ScrollView::getChildren() const { return m_inner->getChildren(); }

size_t ScrollView::getChildrenCount() const { return m_inner->getChildrenCount(); }

Node* ScrollView::getChildByName(const std::string& name) const { return m_inner->getChildByName(name); }

Node* ScrollView::getChildByTag(int tag) const { return m_inner->getChildByTag(tag); }

void ScrollView::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = m_inner->getChildByTag(tag)) m_inner->removeChild(child, cleanup);
}

// ---- clone ----

Widget* ScrollView::createCloneInstance() const { return ScrollView::create(); }

void ScrollView::copySpecialProperties(const Widget* model) {
    Layout::copySpecialProperties(model);
    const auto* view = dynamic_cast<const ScrollView*>(model);
    if (view == nullptr) return;
    // Called through the virtual setter so that a subclass reacting to the direction does so for
    // clones too.
    setDirection(view->m_direction);
    m_bounceEnabled = view->m_bounceEnabled;
    m_inertiaEnabled = view->m_inertiaEnabled;
    m_scrollBarEnabled = view->m_scrollBarEnabled;
    m_requestedInnerSize = view->m_requestedInnerSize;
}

void ScrollView::copyClonedWidgetChildren(const Widget* model) {
    const auto* view = dynamic_cast<const ScrollView*>(model);
    if (view == nullptr) {
        Layout::copyClonedWidgetChildren(model);
        return;
    }
    // Walks the container of the model, not the children of its view, and addChild puts the copies
    // into the container of this one. Children that are not widgets are skipped.
    for (Node* child : view->m_inner->getChildren()) {
        if (const auto* widget = dynamic_cast<const Widget*>(child)) {
            if (Widget* copy = widget->clone()) addChild(copy, widget->getLocalZOrder(), widget->getName());
        }
    }
    // Clamped to the range of this view, which may differ from that of the model. Setting the
    // position directly sends no events, so the edge flags have to be refreshed by hand.
    m_inner->setPosition(clampPosition(view->m_inner->getPosition()));
    updateEnds(false);
}

}  // namespace engine::ui
