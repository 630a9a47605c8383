/*
 * Gives a test real level folders on disk and the means to fill them: the constructor creates the
 * folders, `write` puts text into a file, and `fixture` reads a stored text to write or compare.
 */
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/services/ScratchFolder.h"
#include "engine/testing/ContractAssertions.h"

// A level's two bonus folders in a fresh temporary directory, removed with the fixture.
class BonusFolders {
public:
    explicit BonusFolders(int level) {
        m_levelFolder = m_root.path() + "level" + std::to_string(level) + "/";
        m_bonusFolder = m_levelFolder + "BonusGame/";
        // Level 7 gives level7/ and, inside it, level7/BonusGame/; creating the inner one creates
        // both.
        std::filesystem::create_directories(m_bonusFolder);
    }
    BonusFolders(const BonusFolders&) = delete;
    BonusFolders& operator=(const BonusFolders&) = delete;

    const std::string& levelFolder() const { return m_levelFolder; }
    const std::string& bonusFolder() const { return m_bonusFolder; }

    static void write(const std::string& path, const std::string& text) {
        std::ofstream out(path, std::ios::binary);
        out << text;
    }

    // The text of a file under tests/minigames/fixtures/.
    static std::string fixture(const std::string& name) {
        std::ifstream in(std::string(SLOT_TEST_FIXTURES_DIR) + name);
        // A fixture that cannot be opened fails the test but does not stop it; the text returned
        // is then empty.
        EXPECT_TRUE(in.good()) << name;
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

private:
    engine::ScratchFolder m_root{"minigames"};
    std::string m_levelFolder;
    std::string m_bonusFolder;
};
