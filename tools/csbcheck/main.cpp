// csbcheck [--root DIR] [--search-path DIR]... PATH...
//
// Validates ".csb" scene descriptions. Each PATH is a file or a folder searched recursively for
// ".csb" files. --root sets the resource root that other files (nested scenes, target scenes)
// are resolved under; --search-path adds a search path, relative to the root or absolute.
// Prints one line per problem and a summary; exits 0 when every file is valid, 1 when a problem
// was found, 2 on a usage error.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/editor/SceneLoader.h"
#include "engine/editor/SceneValidator.h"
#include "engine/services/FileUtils.h"

namespace {

int usage() {
    std::fprintf(stderr, "usage: csbcheck [--root DIR] [--search-path DIR]... PATH...\n");
    return 2;
}

bool collect(const std::filesystem::path& path, std::vector<std::string>& files) {
    std::error_code ec;
    if (std::filesystem::is_regular_file(path, ec)) {
        files.push_back(std::filesystem::absolute(path).lexically_normal().string());
        return true;
    }
    if (!std::filesystem::is_directory(path, ec)) {
        std::fprintf(stderr, "csbcheck: %s: no such file or folder\n", path.string().c_str());
        return false;
    }
    std::vector<std::string> found;
    for (auto it = std::filesystem::recursive_directory_iterator(path, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (it->is_regular_file(ec) && it->path().extension() == ".csb") {
            found.push_back(std::filesystem::absolute(it->path()).lexically_normal().string());
        }
    }
    std::sort(found.begin(), found.end());
    files.insert(files.end(), found.begin(), found.end());
    return !ec;
}

}  // namespace

int main(int argc, char** argv) {
    std::string root;
    std::vector<std::string> searchPaths;
    std::vector<std::string> inputs;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--root" && i + 1 < argc) {
            root = argv[++i];
        } else if (arg == "--search-path" && i + 1 < argc) {
            searchPaths.push_back(argv[++i]);
        } else if (arg.rfind("--", 0) == 0) {
            return usage();
        } else {
            inputs.push_back(arg);
        }
    }
    if (inputs.empty()) {
        return usage();
    }

    engine::FileUtils* files = engine::FileUtils::getInstance();
    if (!root.empty()) {
        files->setResourceRoot(std::filesystem::absolute(root).string());
    }
    for (const std::string& path : searchPaths) {
        files->addSearchPath(path);
    }

    std::vector<std::string> scenes;
    bool inputsOk = true;
    for (const std::string& input : inputs) {
        inputsOk = collect(input, scenes) && inputsOk;
    }
    size_t problemCount = 0;
    for (const std::string& scene : scenes) {
        for (const std::string& problem : engine::SceneValidator::validateFile(scene)) {
            std::printf("%s: %s\n", scene.c_str(), problem.c_str());
            ++problemCount;
        }
    }
    std::printf("csbcheck: %zu files, %zu problems\n", scenes.size(), problemCount);
    engine::SceneLoader::destroyInstance();
    engine::FileUtils::destroyInstance();
    // Without a frame loop nothing drains the pool: the loader's reader, made for nested scenes, waits there.
    engine::AutoreleasePool::current()->drain();
    if (!inputsOk) return 2;
    return problemCount == 0 ? 0 : 1;
}
