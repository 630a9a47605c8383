#pragma once

#include <map>
#include <string>
#include <vector>

// What a game's lobby button is made of, as its downloaded or bundled parts file
// "Level_Button_Parts_Info.json" describes it; the lobby button gives the names and texts their
// meaning. Design id 0 is the plain picture button.
class LevelPartsModel {
public:
    LevelPartsModel() = default;
    LevelPartsModel(const LevelPartsModel& other) = default;
    LevelPartsModel& operator=(const LevelPartsModel& other) = default;

    std::map<std::string, std::vector<std::string>> getPartsColor() const { return m_partsColor; }

    int m_designId = 0;
    std::vector<std::string> m_partsName;                             // textured parts, in file order
    std::map<std::string, std::vector<std::string>> m_partsColor;     // node name to the pieces of its colour
    std::vector<std::map<std::string, std::string>> m_animatedParts;  // one settings map per animated part
};
