#pragma once

#include <string>
#include <utility>
#include <vector>

namespace test_support {

// Entry name and content, in archive order; a name ending in "/" is a folder entry.
using ZipEntries = std::vector<std::pair<std::string, std::string>>;

// Writes an archive with minizip's writer; stored (not deflated) entries when `stored`, so a
// test can damage an entry's bytes where it knows them to be. A failure fails the test.
void makeZip(const std::string& path, const ZipEntries& entries, bool stored = false);
// The bytes of such an archive, for a server to answer with.
std::string zipBytes(const ZipEntries& entries, bool stored = false);

}  // namespace test_support
