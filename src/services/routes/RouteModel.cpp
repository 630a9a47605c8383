/*
 * Writes the JSON text of a route; the writer escapes quotes and control characters, so a title
 * from a message cannot break the object.
 */
#include "services/routes/RouteModel.h"

#include "engine/base/Json.h"

std::string RouteModel::writeStringMembers(std::initializer_list<std::pair<const char*, std::string>> members) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    writer.StartObject();
    for (const auto& [name, value] : members) {
        writer.Key(name);
        // The explicit size keeps zero bytes inside a value.
        writer.String(value.data(), static_cast<rapidjson::SizeType>(value.size()));
    }
    writer.EndObject();
    return std::string(buffer.GetString(), buffer.GetSize());
}
