#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "core/ConfigRule.h"
#include "engine/base/Assert.h"
#include "engine/base/Json.h"

// Reads one JSON object into a plain record T through a table of accepted keys. A concrete parser
// registers, in its constructor, one of its own member operations per key; keys are compared
// byte by byte, an unknown key breaks a rule, and the parser's own rules run once the object ends.
// A key not given leaves the field at the record's default; nested records are read by member
// parsers, whose rules therefore run before the parent's.
//
// Every broken rule is a configuration rule (core/ConfigRule.h): inside a ScopedConfigValidation
// the caller gets the message and nothing of the half-read record. The table holds the parser's
// own address, so parsers are built in place and never copied or moved.
template <typename T>
class IConfigParser {
public:
    using FieldParser = std::function<void(const rapidjson::Value&, T&)>;

    virtual ~IConfigParser() = default;
    IConfigParser(const IConfigParser&) = delete;
    IConfigParser& operator=(const IConfigParser&) = delete;
    IConfigParser(IConfigParser&&) = delete;
    IConfigParser& operator=(IConfigParser&&) = delete;

    // One record from a JSON object, members in document order, then the parser's rules.
    T parse(const rapidjson::Value& value) const {
        CONFIG_RULE(value.IsObject(), "A bonus game assets record should be a JSON object");
        T output;
        for (auto it = value.MemberBegin(); it != value.MemberEnd(); ++it) {
            parseField(std::string(it->name.GetString(), it->name.GetStringLength()), it->value, output);
        }
        validateParsedData(output);
        return output;
    }

    // One record from a whole JSON text.
    T parseString(std::string_view text) const {
        rapidjson::Document document;
        CONFIG_RULE(engine::parseJson(document, text).empty(), "Bonus game json file contains error.");
        return parse(document);
    }

    void parseField(const std::string& key, const rapidjson::Value& value, T& output) const {
        auto it = m_fieldParsers.find(key);
        CONFIG_RULE(it != m_fieldParsers.end(), "Cannot find appropriate parser for config's field");
        it->second(value, output);
    }

    virtual void validateParsedData(const T& data) const = 0;

protected:
    IConfigParser() = default;

    // Binds `handler` of the concrete parser under construction to `key`.
    template <typename Parser>
    void addFieldParser(const std::string& key, void (Parser::*handler)(const rapidjson::Value&, T&) const) {
        const Parser* self = static_cast<const Parser*>(this);
        const bool added = m_fieldParsers
                               .emplace(key, [self, handler](const rapidjson::Value& value,
                                                             T& output) { (self->*handler)(value, output); })
                               .second;
        GAME_ASSERT(added, "A bonus assets key is registered once: " + key);
    }

private:
    std::map<std::string, FieldParser> m_fieldParsers;
};
