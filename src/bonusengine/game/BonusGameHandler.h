#pragma once

// The generic bonus game module's entry point, one for the app's life. So far only its start-up:
// the module's resource folders join the search paths. Its texts, its editor-node readers and
// the bonus game layer come with the bonus game engine's presentation.
class BonusGameHandler {
public:
    static constexpr const char* kResourceFolder = "ModuleBonusGameResources";

    static BonusGameHandler* getInstance();  // created on first use
    static void destroyInstance();

    // Appends "ModuleBonusGameResources", its resolution folder and that folder's "/fonts" to the
    // search paths; the resolution must have been chosen.
    void initialize();
    bool isInitialized() const { return m_isInitialized; }

    BonusGameHandler(const BonusGameHandler&) = delete;
    BonusGameHandler& operator=(const BonusGameHandler&) = delete;

private:
    BonusGameHandler() = default;
    static BonusGameHandler* s_instance;
    bool m_isInitialized = false;
};
