#pragma once

#include <map>
#include <optional>
#include <string>

#include "engine/base/Json.h"
#include "levelassets/ProgrammaticAnimationId.h"
#include "levelassets/SlotTileView.h"
#include "levelassets/TileViewProperties.h"

// The common part of the two readers of the "TileViews" section (the current form with one view
// per state under "Properties", and the legacy flat form): the effect names and the typed reads
// of a view's members. A reader is a local value used for one document.
class AbstractTileViewParser {
public:
    using TileIdToTileViewProperties = std::map<int, TileViewProperties>;

    virtual SlotTileView parseTileViewData(const rapidjson::Value& value) const = 0;
    virtual TileIdToTileViewProperties parseTileViewProperties(const rapidjson::Value& document) const = 0;

    // An effect name the reader does not know is a settings rule.
    ProgrammaticAnimationId getProgrammaticAnimationIdFromString(const std::string& text) const;

    // The member as a string; empty when absent; a member of another type is a settings rule.
    static std::string parseStringKey(const rapidjson::Value& value, const char* key);

protected:
    AbstractTileViewParser();
    // Readers are never deleted through this base.
    ~AbstractTileViewParser() = default;
    AbstractTileViewParser(const AbstractTileViewParser&) = default;
    AbstractTileViewParser& operator=(const AbstractTileViewParser&) = default;

    // A name member that becomes a file or sound name: parseStringKey, then the plain-name rule.
    static std::string parseNameKey(const rapidjson::Value& value, const char* key, const std::string& section);
    // The effect of an effect member; nothing when the member is absent.
    std::optional<ProgrammaticAnimationId> parseAnimationKey(const rapidjson::Value& value, const char* key) const;
    // The document's "TileViews" array.
    static const rapidjson::Value& getTileViews(const rapidjson::Value& document);

    std::map<std::string, ProgrammaticAnimationId> m_stringToProgrammaticAnimationId;
};
