#include "services/config/ParseModuleUtils.h"

engine::Value ParseModuleUtils::convertDocumentToCObject(const char* json) {
    if (json == nullptr) {
        return engine::Value();
    }
    rapidjson::Document document;
    if (!engine::parseJson(document, json).empty()) {
        return engine::Value();
    }
    return parse(document);
}

engine::Value ParseModuleUtils::parse(const rapidjson::Value& value) {
    if (value.IsInt()) {
        return engine::Value(value.GetInt());
    }
    if (value.IsString()) {
        return engine::Value(std::string(value.GetString(), value.GetStringLength()));
    }
    if (value.IsBool()) {
        return engine::Value(value.GetBool());
    }
    if (value.IsNumber()) {
        // Every number beyond int, unsigned and 64-bit ones alike, is kept as a double.
        return engine::Value(value.GetDouble());
    }
    if (value.IsObject()) {
        engine::ValueMap map;
        for (auto member = value.MemberBegin(); member != value.MemberEnd(); ++member) {
            map[std::string(member->name.GetString(), member->name.GetStringLength())] = parse(member->value);
        }
        return engine::Value(std::move(map));
    }
    if (value.IsArray()) {
        engine::ValueVector vector;
        vector.reserve(value.Size());
        for (const auto& element : value.GetArray()) {
            vector.push_back(parse(element));
        }
        return engine::Value(std::move(vector));
    }
    return engine::Value(std::string());  // null
}
