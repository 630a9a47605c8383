#pragma once

#include <functional>
#include <string>
#include <unordered_map>

namespace engine {

class Ref;

// Creates objects by class name (editor scenes name custom classes). Registrations are made
// at library load by static registrars and survive engine resets.
class ObjectFactory {
public:
    using Creator = std::function<Ref*()>;  // returns an autoreleased object

    static ObjectFactory* getInstance();
    void registerType(const std::string& className, Creator creator);  // a second registration replaces
    Ref* createObject(const std::string& className) const;            // nullptr when unknown
    bool isRegistered(const std::string& className) const;

private:
    std::unordered_map<std::string, Creator> m_creators;
};

}  // namespace engine
