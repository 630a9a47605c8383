/*
 * Builds the logo from an editor scene file and starts its animation if the file has one. A scene
 * that cannot be loaded makes init fail, while a missing timeline just leaves a still logo.
 */
#include "shell/GameLogoNode.h"

#include "engine/base/Log.h"
#include "engine/editor/SceneLoader.h"
#include "engine/editor/Timeline.h"

bool GameLogoNode::init() {
    if (!engine::Node::init()) {
        return false;
    }
    m_logoNode = engine::SceneLoader::createNode(kSceneFile);
    if (m_logoNode == nullptr) {
        engine::log(engine::LogLevel::Error, "GameLogoNode", "%s cannot be loaded", kSceneFile);
        return false;
    }
    m_timeline = engine::SceneLoader::createTimeline(kSceneFile);
    if (m_timeline != nullptr) {
        m_logoNode->runAction(m_timeline);
    } else {
        engine::log(engine::LogLevel::Warn, "GameLogoNode", "%s has no timeline; the logo stands still", kSceneFile);
    }
    addChild(m_logoNode);
    return true;
}
