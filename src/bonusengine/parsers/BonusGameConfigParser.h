#pragma once

#include <string>
#include <vector>

#include "bonusengine/config/BonusGameAssetsConfig.h"
#include "bonusengine/parsers/BoxConfigParser.h"
#include "bonusengine/parsers/HUDConfigParser.h"
#include "bonusengine/parsers/IConfigParser.h"
#include "bonusengine/parsers/RoundConfigParser.h"
#include "bonusengine/parsers/SuccessPopupConfigParser.h"

// Reads a bonus game's whole assets file (`parseString` is the entry). Each round, box kind and
// HUD passes its own rules as it is read; then the whole file's rules tie every round to the box
// kinds (one count per kind) and to the HUDs (an index in range, or negative for none), and a
// "manual" shuffle must deal exactly the round's slots, so that no grid meets a list it cannot
// play. Inside a ScopedConfigValidation the caller gets the first broken rule and no record.
class BonusGameConfigParser : public IConfigParser<BonusGameAssetsConfig> {
public:
    BonusGameConfigParser();

    void validateParsedData(const BonusGameAssetsConfig& data) const override;

private:
    using Value = rapidjson::Value;
    using Config = BonusGameAssetsConfig;

    void parseCsbFile(const Value& value, Config& output) const;
    void parseAppearAnimation(const Value& value, Config& output) const;
    void parseDisappearAnimation(const Value& value, Config& output) const;
    void parseRoundSwitchAnimation(const Value& value, Config& output) const;
    void parseBackgroundMusic(const Value& value, Config& output) const;
    void parseAppearSfx(const Value& value, Config& output) const;
    void parseDisappearSfx(const Value& value, Config& output) const;
    void parseRoundSwitchSfx(const Value& value, Config& output) const;
    void parseHUDs(const Value& value, Config& output) const;
    void parseBoxes(const Value& value, Config& output) const;
    void parseRounds(const Value& value, Config& output) const;
    void parsePreloadResources(const Value& value, Config& output) const;
    void parseSuccessPopup(const Value& value, Config& output) const;
    void parseShowHUDTopBar(const Value& value, Config& output) const;
    void parseComment(const Value& value, Config& output) const;

    // The objects of the array under `key`, each read by `parser`, appended to `list`.
    template <typename Parser, typename Record>
    static void appendRecords(const Value& value, const char* key, const Parser& parser, std::vector<Record>& list);

    RoundConfigParser m_roundParser;
    BoxConfigParser m_boxParser;
    HUDConfigParser m_hudParser;
    SuccessPopupConfigParser m_successPopupParser;
};
