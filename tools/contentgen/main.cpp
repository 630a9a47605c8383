// contentgen --out ROOT [DESCRIPTION...]
// contentgen --check ROOT [DESCRIPTION...]
//
// Builds the sample content that the descriptions list (each a ".json" file, or a folder of them;
// by default every description in tools/content/). --out writes the files under ROOT; --check
// generates them into a temporary folder and compares each with the file of the same path under
// ROOT, printing one line per file that differs. Exits 0 on success, 1 when a description is
// refused or a file differs, 2 on a usage error.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "tools/contentgen/ContentGenerator.h"

namespace {

int usage() {
    std::fprintf(stderr, "usage: contentgen (--out ROOT | --check ROOT) [DESCRIPTION...]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3 || (std::strcmp(argv[1], "--out") != 0 && std::strcmp(argv[1], "--check") != 0)) return usage();
    const bool check = std::strcmp(argv[1], "--check") == 0;
    const std::string root = argv[2];
    std::vector<std::string> descriptions(argv + 3, argv + argc);
    if (descriptions.empty()) descriptions.push_back(CONTENTGEN_DESCRIPTIONS_DIR);

    contentgen::ContentGenerator generator;
    std::string error;
    for (const std::string& description : descriptions) {
        if (!generator.addDescriptionPath(description, error)) {
            std::fprintf(stderr, "contentgen: %s\n", error.c_str());
            return 1;
        }
    }
    if (!check) {
        if (!generator.writeTo(root, error)) {
            std::fprintf(stderr, "contentgen: %s\n", error.c_str());
            return 1;
        }
        std::printf("contentgen: %zu files written under %s\n", generator.files().size(), root.c_str());
        return 0;
    }
    const std::vector<std::string> problems = generator.compareWith(root);
    for (const std::string& problem : problems) std::printf("contentgen: %s\n", problem.c_str());
    std::printf("contentgen: %zu files generated, %zu differ from %s\n", generator.files().size(), problems.size(),
                root.c_str());
    if (!problems.empty()) std::printf("contentgen: regenerate them with contentgen --out %s\n", root.c_str());
    return problems.empty() ? 0 : 1;
}
