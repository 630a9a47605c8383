#pragma once

#include <string>
#include <vector>

#include "LevelTestSupport.h"

// One trigger object; the defaults make a scatter trigger from "Default" to "FreeSpins".
struct TriggerText {
    std::string modes = R"(["Default"])";
    std::string target = "FreeSpins";
    std::string type = "Direct";
    int priority = 1;
    std::string tile = "Scatter";
    std::string algorithm = "Scatter";
    std::string rule = R"([{"Count": 3, "ActionProperties": {}}])";
    std::string extra;  // further members, each preceded by a comma

    std::string str() const {
        return R"({"CurrentMode": )" + modes + R"(, "ChangeGameModeTo": ")" + target + R"(", "TransitionType": ")" +
               type + R"(", "Priority": )" + std::to_string(priority) + R"(, "Tile": ")" + tile +
               R"(", "Algorithm": ")" + algorithm + R"(", "Rule": )" + rule + extra + "}";
    }
};

inline std::string triggersArray(const std::vector<TriggerText>& triggers) {
    std::string text = "[";
    for (const TriggerText& trigger : triggers) {
        text += (text.size() > 1 ? ", " : "") + trigger.str();
    }
    return text + "]";
}

// Three game modes in this file order: "Default" (no properties), "FreeSpins" (10 free spins,
// pop-and-drop on, multiplier 2, plus `freeSpinsExtra`) and "Bonus" (bonus game "Wheel").
// Tiles: Plain 1 and Scatter 2 everywhere; FreeOnly 3 in FreeSpins only; Expander 4 and Spreader 5
// everywhere, expanding (single) in Bonus only; Gem is 6 outside Bonus and 7 in Bonus.
inline LevelText threeModeLevel(const std::vector<TriggerText>& triggers, const std::string& defaultExtra = "",
                                const std::string& freeSpinsExtra = "") {
    LevelText text;
    text.gameModes = R"([{"Name": "Default", "Properties": {)" + defaultExtra + R"(}},
        {"Name": "FreeSpins", "Properties": {"FreeSpinCount": 10, "PopAndDrop": true, "Multiplier": [2])" +
                     freeSpinsExtra + R"(}},
        {"Name": "Bonus", "Properties": {"BonusGame": "Wheel"}}])";
    text.tiles = tilesArray({
        tileJson("Plain", 1),
        tileJson("Scatter", 2),
        tileJson("FreeOnly", 3, R"(0, "FreeSpins": 1)"),
        tileJson("Expander", 4, "1", R"(, "ExtraFlags": {"Default": {}, "Bonus": {"Expanding": true}})"),
        tileJson("Spreader", 5, "1", R"(, "ExtraFlags": {"Default": {}, "Bonus": {"ExpandingSingle": true}})"),
        tileJson("Gem", 6, R"(1, "Bonus": 0)"),
        tileJson("Gem", 7, R"(0, "Bonus": 1)"),
    });
    text.triggers = triggersArray(triggers);
    return text;
}
