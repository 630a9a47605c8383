/*
 * Loads an editor scene and its timeline, and routes the timeline's two kinds of callback. Frame
 * events go through onFrameEvent() to the processors in the order they were added, while the end
 * of an animation goes to the completion given to playAnimationSafe(). init() must succeed before
 * animations can play; until then a play request just reports its end.
 */
#include "bonusengine/ui/BasicCSBElement.h"

#include "bonusengine/ui/IFrameEventProcessor.h"
#include "bonusengine/ui/ParticleReloadFrameEventProcessor.h"
#include "engine/base/Log.h"
#include "engine/editor/SceneLoader.h"
#include "engine/editor/Timeline.h"
#include "services/analytics/AnalyticsHandler.h"

namespace {
const char* const kLogTag = "bonusengine";
}

BasicCSBElement* BasicCSBElement::create(const std::string& csbFile) {
    return createElement<BasicCSBElement>(csbFile);
}

BasicCSBElement::~BasicCSBElement() {
    // The timeline may outlive the element in the action manager for the rest of the frame.
    if (m_timeline) m_timeline->clearFrameEventCallback();
}

void BasicCSBElement::reportCreationFailure(const std::exception& failure) {
    AnalyticsHandler::postCrashlyticsCustomLog(std::string("BonusGameEngine : BasicCSBElement ") + failure.what());
}

bool BasicCSBElement::contentError(const std::string& message) const {
    engine::log(engine::LogLevel::Error, kLogTag, "%s: %s", m_csbFile.c_str(), message.c_str());
    return false;
}

bool BasicCSBElement::init(const std::string& csbFile) {
    if (!engine::Node::init()) {
        return false;
    }
    // Stored before anything is loaded, so that contentError() can name the file in its log line.
    m_csbFile = csbFile;
    engine::Node* csbNode = engine::SceneLoader::createNode(csbFile);
    if (csbNode == nullptr) {
        return contentError("csbNode is not loaded from CSB file");
    }
    engine::Timeline* timeline = engine::SceneLoader::createTimeline(csbFile);
    if (timeline == nullptr) {
        return contentError("Timeline is not loaded from CSB file");
    }
    // The members are set once both loads have succeeded, so a failed init leaves m_timeline empty
    // and the destructor has no callback to clear.
    m_csbNode = csbNode;
    addChild(m_csbNode);
    m_timeline = timeline;
    m_timeline->setFrameEventCallback([this](engine::TimelineEvent* frame) { onFrameEvent(frame); });
    runAction(m_timeline.get());
    // The timeline is running as an action but held at frame 0, so the scene rests on its first
    // frame until an animation is played.
    m_timeline->pauseAtFrame(0);
    m_processors.push_back(std::make_shared<ParticleReloadFrameEventProcessor>());
    return true;
}

void BasicCSBElement::addFrameEventProcessor(std::shared_ptr<IFrameEventProcessor> processor) {
    if (processor != nullptr) {
        m_processors.push_back(std::move(processor));
    }
}

bool BasicCSBElement::playAnimationSafe(std::string animationName, std::function<void()> onFinished, bool loop) {
    if (animationName.empty() || !m_timeline || !m_timeline->hasAnimation(animationName)) {
        // Called before this method returns, so a caller's next step may run ahead of the code
        // that follows its call. A sequence built on completions thus goes on even when the scene
        // lacks an animation.
        if (onFinished) onFinished();
        return false;
    }
    m_timeline->stop();
    m_timeline->setLastFrameCallback(std::move(onFinished));
    m_timeline->play(animationName, loop);
    return true;
}

void BasicCSBElement::pauseAnimation() {
    if (m_timeline) m_timeline->pause();
}

void BasicCSBElement::enableCascadeOpacity(engine::Node* node, bool enabled, bool recursive) {
    if (node == nullptr) return;
    node->setCascadeOpacity(enabled);
    // Without `recursive` the setting stops at this node; with it, the children present now are
    // covered, and those added later are not.
    if (!recursive) return;
    for (engine::Node* child : node->getChildren()) {
        enableCascadeOpacity(child, enabled, true);
    }
}

void BasicCSBElement::onFrameEvent(engine::TimelineEvent* frame) {
    if (frame == nullptr) return;
    // A processor may add others while it runs; the chain asked is the one the event met.
    const auto processors = m_processors;
    for (const auto& processor : processors) {
        if (processor->processFrameEvent(frame)) return;
    }
}
