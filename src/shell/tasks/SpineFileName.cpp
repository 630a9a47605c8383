/*
 * Checks a spine name by plain character search, so even "a..b" is refused, as is an empty name.
 */
#include "shell/tasks/SpineFileName.h"

bool isSafeSpineFileName(const std::string& name) {
    return !name.empty() && name.front() != '/' && name.find("..") == std::string::npos &&
           name.find('\\') == std::string::npos && name.find('\0') == std::string::npos;
}
