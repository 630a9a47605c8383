#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "commands/Command.h"
#include "engine/base/Assert.h"
#include "engine/scene/Scene.h"
#include "engine/testing/Harness.h"

// Runs `action` and expects it to break a rule with exactly `message`.
template <typename Action>
void expectViolation(Action&& action, const std::string& message) {
    try {
        action();
        ADD_FAILURE() << "expected a contract violation: " << message;
    } catch (const engine::ContractViolation& violation) {
        EXPECT_EQ(std::string(violation.what()), message);
    }
}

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

    engine::testing::Harness harness;
    engine::Scene* scene = nullptr;
    Journal journal;
};
