#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Types.h"

namespace contentgen {

// One file a description produces, under a path relative to the output root ("gfx/Coin.png").
struct GeneratedFile {
    std::string path;
    engine::Bytes bytes;
    std::string description;  // the description that listed it, for messages
};

// Builds the sample content that descriptions list: images, sprite sheets, bitmap fonts, skeletons,
// particle systems and sounds (the kinds and their keys: tools/content/README.md). A description is a
// JSON object {"outputs": [entry, ...]}; each entry names its "kind" and its "path". New content is a
// new entry, not new code. Equal descriptions give byte-equal files.
class ContentGenerator {
public:
    // false with `error` naming the description, the entry and the key at fault; nothing is added
    // from a description that fails. Two entries may not write the same path.
    bool addDescription(std::string_view json, const std::string& name, std::string& error);
    // A ".json" file, or a folder whose ".json" files are read in name order.
    bool addDescriptionPath(const std::string& path, std::string& error);

    const std::vector<GeneratedFile>& files() const { return m_files; }

    // Writes every file under `root`, creating folders.
    bool writeTo(const std::string& root, std::string& error) const;
    // Writes every file into a fresh temporary folder, compares each with the same path under
    // `root` byte for byte and removes the folder; one line per file that differs or is missing.
    std::vector<std::string> compareWith(const std::string& root) const;

private:
    std::vector<GeneratedFile> m_files;
};

}  // namespace contentgen
