#pragma once

#include <map>
#include <string>

#include "engine/base/RefPtr.h"
#include "engine/base/Ref.h"

namespace engine {

// A named drawing program. Headless nothing is compiled: only the assignment to a node is kept,
// for a renderer to read.
class ShaderProgram : public Ref {
public:
    static ShaderProgram* create(const std::string& name);
    const std::string& getName() const { return m_name; }

    bool init(const std::string& name);

protected:
    ShaderProgram() = default;

private:
    template <class U, class... A>
    friend U* createObject(A&&...);
    std::string m_name;
};

// Built-in programs: "Default" and "GrayScale" (luma 0.2126 R + 0.7152 G + 0.0722 B, alpha kept).
class ShaderCache {
public:
    static constexpr const char* kDefault = "Default";
    static constexpr const char* kGrayScale = "GrayScale";

    static ShaderCache* getInstance();
    static void destroyInstance();

    ShaderProgram* getProgram(const std::string& name) const;   // nullptr for an unknown name

private:
    ShaderCache();
    std::map<std::string, RefPtr<ShaderProgram>> m_programs;
};

}  // namespace engine
