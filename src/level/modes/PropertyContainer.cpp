/*
 * Turns a type's runtime name into readable text for logs, falling back to the raw name when
 * demangling fails.
 */
#include "level/modes/PropertyContainer.h"

#include <cxxabi.h>

#include <cstdlib>

namespace property_container_detail {

std::string className(const std::type_info& type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = (status == 0 && demangled != nullptr) ? demangled : type.name();
    // The demangler allocates with malloc, so free releases the text, and it accepts the null of a
    // failure.
    std::free(demangled);
    return name;
}

}  // namespace property_container_detail
