/*
 * Reads the command line once from left to right and lets each matching table entry act at once,
 * so options before a bad argument have already taken effect when its error comes back.
 */
#include "OptionTable.h"

namespace apps {

std::optional<std::string> readOptions(int argc, const char* const* argv, const std::vector<Option>& table,
                                       bool& help) {
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--help" || argument == "-h") {
            help = true;
            return std::nullopt;
        }
        const Option* option = nullptr;
        for (const Option& candidate : table) {
            // The scan runs on past a match, so of two entries with one name the later wins.
            if (argument == candidate.name) option = &candidate;
        }
        if (option == nullptr) return "unknown option: " + argument;
        if (!option->read) {
            option->set();
            continue;
        }
        if (i + 1 >= argc) return "option " + argument + " needs a value";
        if (std::optional<std::string> error = option->read(argv[++i])) return error;
    }
    return std::nullopt;
}

}  // namespace apps
