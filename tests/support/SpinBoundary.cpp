/*
 * Turns stored progress into one line of text and looks for that line in a log of earlier ones.
 * Both recordLine() overloads go through lineOf(), so a line made from a live store and one made
 * from a parsed file carry the same keys in the same order and compare as plain strings. Lines
 * written with appendLine() come back through readLog(), and check() matches a store file against
 * them.
 */
#include "support/SpinBoundary.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include <unistd.h>

#include "engine/services/KeyValueStore.h"
#include "engine/services/Plist.h"
#include "level/progress/PlayerProgressManager.h"

namespace spin_boundary {

namespace {

using PPM = PlayerProgressManager;

// Every key the player's backup writes, in its order.
constexpr const char* kRecordKeys[] = {PPM::kCreditsKey,        PPM::kGemsKey,       PPM::kXpKey,
                                       PPM::kStarsKey,          PPM::kBetKey,        PPM::kTotalSessionsKey,
                                       PPM::kTotalSpinsKey,     PPM::kMaxBetKey,     PPM::kArraysKey};
// Keeps a missing key apart from one stored as empty text, which reads "key=" with nothing after
// it.
constexpr const char* kAbsent = "<absent>";

template <class Lookup>
std::string lineOf(const Lookup& valueOf) {
    std::string line;
    for (const char* key : kRecordKeys) {
        if (!line.empty()) {
            line += '\t';
        }
        line += key;
        line += '=';
        line += valueOf(key);
    }
    return line;
}

}  // namespace

std::string recordLine(const engine::ValueMap& stored) {
    return lineOf([&](const char* key) {
        auto found = stored.find(key);
        return found == stored.end() ? std::string(kAbsent) : found->second.asString();
    });
}

std::string recordLine(const engine::KeyValueStore& store) {
    return lineOf([&](const char* key) { return store.hasKey(key) ? store.getString(key) : std::string(kAbsent); });
}

std::string field(const std::string& line, const std::string& key) {
    const std::string start = key + "=";
    for (size_t at = 0; at <= line.size();) {
        // The last field has no tab after it, so npos is cut to the line's length; `at` then
        // passes the end and the loop stops. In "a=1\tb=2" the field "b" starts at 4 and gives
        // "2".
        const size_t end = std::min(line.find('\t', at), line.size());
        if (line.compare(at, start.size(), start) == 0) {
            return line.substr(at + start.size(), end - at - start.size());
        }
        at = end + 1;
    }
    return "";
}

std::vector<std::string> readLog(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::string> lines;
    for (size_t at = 0;;) {
        const size_t end = text.find('\n', at);
        // Text after the last newline is dropped here: "a\nb" gives only "a", and an empty file
        // gives no lines.
        if (end == std::string::npos) {
            return lines;
        }
        lines.push_back(text.substr(at, end - at));
        at = end + 1;
    }
}

bool appendLine(int fd, const std::string& line) {
    const std::string whole = line + "\n";
    // An error or a partial write gives false and is not retried, since the line must go out in
    // one call.
    return ::write(fd, whole.data(), whole.size()) == static_cast<ssize_t>(whole.size());
}

Verdict check(const std::string& storeFile, const std::vector<std::string>& boundaries) {
    Verdict verdict;
    std::ifstream in(storeFile, std::ios::binary);
    if (!in) {
        verdict.problem = "no store file at " + storeFile;
        return verdict;
    }
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    engine::Value root;
    std::string error;
    if (!engine::plist::parse(text, root, &error)) {
        verdict.problem = "the store does not parse: " + error;
        return verdict;
    }
    if (!root.isMap()) {
        verdict.problem = "the store's root is not a dictionary";
        return verdict;
    }
    // From here on a `problem` means that no boundary matched, not that the file was unreadable.
    verdict.parsed = true;
    verdict.record = recordLine(root.asValueMap());
    for (size_t i = 0; i < boundaries.size(); ++i) {
        // Equal log lines can repeat; the oldest one's index is reported.
        if (boundaries[i] == verdict.record) {
            verdict.boundary = static_cast<int>(i);
            return verdict;
        }
    }
    verdict.problem = "the stored record is at no logged boundary";
    return verdict;
}

}  // namespace spin_boundary
