#pragma once

#include <string>

#include "ShellTestSupport.h"
#include "engine/scene/Node.h"
#include "engine/services/FileUtils.h"

namespace shelltest {

// Loading scenes over the game's own screen file or a fixture variant of it.
class LoadingSceneTest : public ShellTest {
protected:
    using ShellTest::ShellTest;

    // The node shown in the screen's middle, as the logo or a level's artwork would be.
    static engine::Node* artwork() {
        engine::Node* node = engine::Node::create();
        node->setName("artwork");
        return node;
    }

    // A copy of the sliding fixture whose style text is `style` (none when empty), found before
    // every other screen file. Each copy gets its own folder, so no parsed file is reused.
    void useSlidingScreenWithStyle(const std::string& style) {
        engine::FileUtils* files = engine::FileUtils::getInstance();
        std::string text = files->readText(std::string(SLOT_TEST_FIXTURES_DIR) + "sliding/LoadingLayer.csb");
        const std::string designed = R"("userData": "bar_move")";
        const size_t at = text.find(designed);
        ASSERT_NE(at, std::string::npos);
        text.replace(at, designed.size(), style.empty() ? R"("tag": 1)" : R"("userData": ")" + style + "\"");
        const std::string folder = harness.writablePath() + "style" + std::to_string(++m_styleCopies) + "/";
        ASSERT_TRUE(files->createDirectory(folder));
        ASSERT_TRUE(files->writeText(folder + "LoadingLayer.csb", text));
        files->addSearchPath(folder, true);
    }

    size_t crashLines(const std::string& text) const {
        size_t count = 0;
        for (const std::string& line : javaPart->crashLogLines()) {
            count += line == text ? 1 : 0;
        }
        return count;
    }

private:
    int m_styleCopies = 0;
};

}  // namespace shelltest
