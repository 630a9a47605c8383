/*
 * Keeps a table of named programs, built on first use and shared by all callers. The table holds a
 * reference to each program, and lookups return plain pointers without creating missing entries.
 */
#include "engine/scene/ShaderProgram.h"

#include <memory>

namespace engine {

namespace {
std::unique_ptr<ShaderCache> g_shaderCache;
}

ShaderProgram* ShaderProgram::create(const std::string& name) { return createObject<ShaderProgram>(name); }

bool ShaderProgram::init(const std::string& name) {
    m_name = name;
    return true;
}

ShaderCache::ShaderCache() {
    for (const char* name : {kDefault, kGrayScale}) {
        m_programs.emplace(name, RefPtr<ShaderProgram>(ShaderProgram::create(name)));
    }
}

ShaderCache* ShaderCache::getInstance() {
    if (!g_shaderCache) {
        g_shaderCache.reset(new ShaderCache());
    }
    return g_shaderCache.get();
}

// Drops the table and its references; a later getInstance() builds a new table with new program
// objects.
void ShaderCache::destroyInstance() { g_shaderCache.reset(); }

ShaderProgram* ShaderCache::getProgram(const std::string& name) const {
    auto it = m_programs.find(name);
    return it == m_programs.end() ? nullptr : it->second.get();
}

}  // namespace engine
