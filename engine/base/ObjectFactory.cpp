/*
 * Maps class names to creator functions in one process-wide instance; the map has no lock.
 */
#include "engine/base/ObjectFactory.h"

namespace engine {

ObjectFactory* ObjectFactory::getInstance() {
    static ObjectFactory factory;
    return &factory;
}

void ObjectFactory::registerType(const std::string& className, Creator creator) {
    m_creators[className] = std::move(creator);
}

Ref* ObjectFactory::createObject(const std::string& className) const {
    auto it = m_creators.find(className);
    // An empty creator yields nullptr like an unknown name, although isRegistered() still reports
    // it.
    if (it == m_creators.end() || !it->second) {
        return nullptr;
    }
    return it->second();
}

bool ObjectFactory::isRegistered(const std::string& className) const { return m_creators.count(className) != 0; }

}  // namespace engine
