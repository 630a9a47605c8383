#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "spin/meters/IMeterSerialiser.h"

namespace engine {
class FileUtils;
}

// Meter state kept on disk, one small JSON file per level under the writable path
// ("Meters/Level<index>.json"):
//   {"<game mode>":{"meters":{"<meter>":{"state":40,"betWhenExitPointReached":50000.0}}}}
// "betWhenExitPointReached" is present only while the bet is above 0. The whole file is
// rewritten (atomically) on every change, so it always mirrors the document in memory.
//
// A meter file is player data: a file that is missing, unreadable, not JSON, or whose members do
// not have the shapes above is set aside as "<file>.bad" and replaced by the empty object when the
// level is entered, so its meters restart instead of the level failing on every entry. Every step
// is reported to the crash-report log with the file's status and content. A failed write keeps
// the state in memory (the next change writes the whole document again) and is reported; the
// earlier file stays as it was.
//
// Main thread only.
class MeterStateSerialiser : public IMeterSerialiser {
public:
    static constexpr const char* m_metersKey = "meters";
    static constexpr const char* m_stateKey = "state";
    static constexpr const char* m_betWhenExitPointReachedKey = "betWhenExitPointReached";

    // Creates the meter folder under the writable path.
    MeterStateSerialiser();
    ~MeterStateSerialiser() override;
    MeterStateSerialiser(const MeterStateSerialiser&) = delete;
    MeterStateSerialiser& operator=(const MeterStateSerialiser&) = delete;

    // Opens the level's file, creating or replacing it as described above.
    void initialize(int levelIndex);
    // Writable path + "Meters/Level<index>.json".
    std::string getFilePath(int levelIndex) const;

    void setGameModeName(const std::string& gameModeName) override;
    void serialise(const std::string& meterName, int state, int64_t betWhenExitPointReached) override;
    int getState(const std::string& meterName, int defaultState) const override;
    int64_t getBetWhenExitPointReached(const std::string& meterName) const override;

    bool isInitialized() const { return m_isInitialized; }

private:
    struct Document;

    // The current file parsed; a parse error is reported and returned as it is.
    Document getJsonDoc() const;
    bool createEmptyFileForCurrentLevel();
    // False when the file could not be written (reported, state kept in memory).
    bool saveDoc();
    void setDamagedFileAside(const std::string& reason);
    void generateMissingMembers(const std::string& meterName, int state);
    void updateStateValue(const std::string& meterName, int state);
    void updateBeValue(const std::string& meterName, int64_t bet);
    void postCrashlyticsLog(const std::string& message) const;

    engine::FileUtils* m_fileUtils;
    std::unique_ptr<Document> m_jsonDoc;
    std::string m_gameModeName;
    std::string m_currentFileName;
    bool m_isInitialized = false;
    // Names this serialiser in the crash-report lines (a heap address would leak layout).
    int m_instanceNumber;
};
