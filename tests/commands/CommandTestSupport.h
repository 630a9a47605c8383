#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "commands/Command.h"
#include "engine/editor/Timeline.h"
#include "engine/scene/Scene.h"
#include "engine/testing/ContractAssertions.h"
#include "engine/testing/Harness.h"
#include "levelassets/LevelCommonAnimationManager.h"

using engine::testing::expectViolation;

// What happened to the probe commands of a test, in order: "start A", "cancel A", "request A",
// "done A" (the probe's own completion callback, when a test installs one) and "gone A".
using Journal = std::vector<std::string>;

// A command that records its work and completes only when the test says so.
class ProbeCommand : public Command {
public:
    ProbeCommand(std::string label, Journal& journal, bool cancellable = false)
        : m_label(std::move(label)), m_journal(journal) {
        setCancellable(cancellable);
    }
    ~ProbeCommand() override { m_journal.push_back("gone " + m_label); }

    void finish() { complete(); }

    void cancel() override {
        m_journal.push_back("cancel " + m_label);
        Command::cancel();
    }
    void requestCancel() override { m_journal.push_back("request " + m_label); }

protected:
    void virtualStart() override { m_journal.push_back("start " + m_label); }

private:
    std::string m_label;
    Journal& m_journal;
};

// A command that completes inside its own start.
class InstantCommand : public ProbeCommand {
public:
    using ProbeCommand::ProbeCommand;

protected:
    void virtualStart() override {
        ProbeCommand::virtualStart();
        finish();
    }
};

inline std::shared_ptr<ProbeCommand> probe(const std::string& label, Journal& journal, bool cancellable = false) {
    return std::make_shared<ProbeCommand>(label, journal, cancellable);
}

inline std::shared_ptr<InstantCommand> instant(const std::string& label, Journal& journal) {
    return std::make_shared<InstantCommand>(label, journal);
}

// A fresh engine with a running scene, stepped at 1/60 s, under the throwing contract handler.
class CommandTest : public ::testing::Test {
protected:
    CommandTest() { scene = harness.runScene(); }

    // A node in the running scene, for actions to run on.
    engine::Node* addNode() {
        engine::Node* node = engine::Node::create();
        scene->addChild(node);
        return node;
    }

    // A level animation layer in the running scene whose transition-out child runs a timeline of
    // `frames`. The timeline is run under the child's own tag, where the scene loader would put
    // it and the animation manager looks; which tag that is does not matter.
    engine::Node* layerWithTransitionOut(int frames) {
        engine::Node* layer = addNode();
        engine::Node* child = engine::Node::create();
        child->setName(LevelCommonAnimationManager::m_transitionOutAnimation);
        child->setTag(7);
        layer->addChild(child);
        auto data = std::make_shared<engine::TimelineData>();
        data->duration = frames;
        engine::Timeline* timeline = engine::Timeline::create(data);
        timeline->setTag(child->getTag());
        child->runAction(timeline);
        return layer;
    }

    engine::testing::Harness harness;
    engine::Scene* scene = nullptr;
    Journal journal;
};
