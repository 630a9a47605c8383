/*
 * Builds a zip archive from name and content pairs with minizip, either at a given path or, by way
 * of a temporary file, as bytes in memory.
 */
#include "support/ZipWriter.h"

#include <gtest/gtest.h>
#include <minizip/zip.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

namespace test_support {

void makeZip(const std::string& path, const ZipEntries& entries, bool stored) {
    zipFile zip = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
    // The ASSERT macros return from the function, which is why it is void; a failure ends
    // makeZip() alone and its caller runs on.
    ASSERT_NE(zip, nullptr);
    for (const auto& [name, content] : entries) {
        zip_fileinfo info{};
        // Method 0 puts the content into the archive uncompressed.
        ASSERT_EQ(zipOpenNewFileInZip(zip, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, stored ? 0 : Z_DEFLATED,
                                      stored ? 0 : Z_DEFAULT_COMPRESSION),
                  ZIP_OK);
        // An empty entry is still opened and closed, so it is listed with zero length.
        if (!content.empty()) {
            ASSERT_EQ(zipWriteInFileInZip(zip, content.data(), static_cast<unsigned>(content.size())), ZIP_OK);
        }
        ASSERT_EQ(zipCloseFileInZip(zip), ZIP_OK);
    }
    ASSERT_EQ(zipClose(zip, nullptr), ZIP_OK);
}

std::string zipBytes(const ZipEntries& entries, bool stored) {
    // A writable array, because mkstemp() replaces the X's in place.
    char name[] = "/tmp/slot-zip-XXXXXX";
    const int fd = mkstemp(name);
    EXPECT_GE(fd, 0);
    if (fd < 0) {
        return {};
    }
    close(fd);
    unlink(name);  // minizip creates the file itself
    makeZip(name, entries, stored);
    std::ifstream in(name, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    unlink(name);
    return bytes;
}

}  // namespace test_support
