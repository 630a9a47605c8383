/*
 * Opens zip archives from a path or an owned buffer and reads their entries into byte vectors,
 * with minizip doing the parsing and inflation. Both factories build an Impl and hand it to
 * open(), which checks the limits and walks the directory once, storing each entry's name and
 * position. After that, listing and iteration use the stored table alone, and minizip is touched
 * again only when readAt() jumps to a stored position and inflates. An archive with no entries may
 * have no minizip handle at all, which works because readAt() is reached only with the index of a
 * stored entry.
 */
#include "engine/services/ZipArchive.h"

#include <minizip/unzip.h>
#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdio>
#include <cstring>

#include "engine/base/Log.h"

namespace engine {

namespace {

constexpr const char* kTag = "engine";
constexpr size_t kReadChunk = 64 * 1024;
// A damaged header can declare any size; never reserve more than this up front.
constexpr size_t kMaxReserve = 64u * 1024u * 1024u;

// Seeded from the defaults of Limits, so the numbers live in the header alone. Atomic because
// setLimits() may run on one thread while another opens an archive.
std::atomic<uint64_t> s_maxTotalBytes{ZipArchive::Limits().maxTotalBytes};
std::atomic<size_t> s_maxEntries{ZipArchive::Limits().maxEntries};

// minizip reads archives through a table of file functions. For an in-memory archive
// the "file" is the owned buffer and each opened stream keeps its own position.
struct MemoryStream {
    const Bytes* data = nullptr;
    // Stays between 0 and the buffer size: memorySeek() refuses to go further and memoryRead()
    // advances only by what it copied.
    size_t position = 0;
};

// The opaque pointer is the Bytes object set in openBuffer(), so the file name is ignored. Modes
// other than plain reading get nullptr, as does a failed allocation, and minizip then reports that
// the archive cannot be opened.
voidpf ZCALLBACK memoryOpen(voidpf opaque, const void* /*filename*/, int mode) {
    if ((mode & ZLIB_FILEFUNC_MODE_READWRITEFILTER) != ZLIB_FILEFUNC_MODE_READ) {
        return nullptr;
    }
    auto* stream = new (std::nothrow) MemoryStream;
    if (stream != nullptr) {
        stream->data = static_cast<const Bytes*>(opaque);
    }
    return stream;
}

// Copies at most what is left and reports that count, so a read across the end comes back short:
// with 10 bytes, position 8 and a request for 4, it copies 2. The subtraction cannot wrap because
// position never exceeds the size.
uLong ZCALLBACK memoryRead(voidpf /*opaque*/, voidpf handle, void* buf, uLong size) {
    auto* stream = static_cast<MemoryStream*>(handle);
    size_t available = stream->data->size() - stream->position;
    size_t count = std::min<size_t>(available, size);
    // An empty buffer may have a null data pointer, which memcpy must not be given even for zero
    // bytes.
    if (count > 0) {
        std::memcpy(buf, stream->data->data() + stream->position, count);
        stream->position += count;
    }
    return static_cast<uLong>(count);
}

uLong ZCALLBACK memoryWrite(voidpf /*opaque*/, voidpf /*handle*/, const void* /*buf*/, uLong /*size*/) {
    return 0;  // read-only
}

ZPOS64_T ZCALLBACK memoryTell(voidpf /*opaque*/, voidpf handle) {
    return static_cast<MemoryStream*>(handle)->position;
}

long ZCALLBACK memorySeek(voidpf /*opaque*/, voidpf handle, ZPOS64_T offset, int origin) {
    auto* stream = static_cast<MemoryStream*>(handle);
    const ZPOS64_T size = stream->data->size();
    ZPOS64_T base = 0;
    switch (origin) {
        case ZLIB_FILEFUNC_SEEK_SET: base = 0; break;
        case ZLIB_FILEFUNC_SEEK_CUR: base = stream->position; break;
        case ZLIB_FILEFUNC_SEEK_END: base = size; break;
        default: return -1;
    }
    // minizip only seeks forward from a base it computed itself, but a damaged
    // directory can produce offsets past the end; those must fail, not wrap.
    if (offset > size - base) {
        return -1;
    }
    stream->position = static_cast<size_t>(base + offset);
    return 0;
}

int ZCALLBACK memoryClose(voidpf /*opaque*/, voidpf handle) {
    delete static_cast<MemoryStream*>(handle);
    return 0;
}

// Streams keep no error state; a truncated archive shows up as short reads and failed seeks
// instead.
int ZCALLBACK memoryError(voidpf /*opaque*/, voidpf /*handle*/) {
    return 0;
}

// minizip takes an end-of-directory record found at offset 0 for "no record", so an
// archive with no entries at all (nothing but that record and its comment) never opens
// through it. Such an archive is recognised here and opened as an empty listing.
bool isEmptyArchive(const unsigned char* data, size_t size) {
    constexpr size_t kRecord = 22;
    // The length test comes first, so the fixed offsets read below, up to byte 21, lie inside the
    // data.
    if (size < kRecord || std::memcmp(data, "PK\x05\x06", 4) != 0) {
        return false;
    }
    // Zip fields are little-endian, so they are assembled byte by byte, whatever the host's byte
    // order or alignment: bytes 05 01 give 5 + 256 = 261.
    auto u16 = [&](size_t at) { return size_t(data[at]) | (size_t(data[at + 1]) << 8); };
    auto u32 = [&](size_t at) { return u16(at) | (u16(at + 2) << 16); };
    // Disk numbers, entry counts, directory size and directory offset must all be zero, and the
    // comment must fill the rest exactly. A 27-byte archive therefore needs a comment length of 5;
    // trailing data makes the test fail and leaves the archive to minizip.
    return u16(4) == 0 && u16(6) == 0 && u16(8) == 0 && u16(10) == 0 && u32(12) == 0 && u32(16) == 0 &&
           u16(20) == size - kRecord;
}

bool isEmptyArchiveFile(const std::string& path, size_t size) {
    // The record takes 22 bytes and its comment length is a 16-bit field, so other sizes are ruled
    // out without opening the file, and at most 65557 bytes are ever loaded here.
    if (size < 22 || size > 22 + 65535) {
        return false;
    }
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!file) {
        return false;
    }
    Bytes data(size);
    // A short read, for instance because the file shrank after its size was taken, counts as "not
    // empty" and leaves the verdict to minizip.
    return std::fread(data.data(), 1, size, file.get()) == size && isEmptyArchive(data.data(), size);
}

}  // namespace

struct ZipArchive::Impl {
    struct Entry {
        std::string name;
        // Lets readAt() jump straight to the entry instead of searching the directory by name.
        unz64_file_pos position {};
    };

    unzFile handle = nullptr;
    // Must not change while the handle is open: the streams point at this object and bound their
    // positions by its size.
    Bytes buffer;  // the archive itself when opened from memory
    std::string label;
    std::vector<Entry> entries;
    // Index into entries for the firstEntryName()/nextEntryName() iteration, or kNoEntry before
    // the first call and after the last entry.
    size_t current = kNoEntry;

    static constexpr size_t kNoEntry = static_cast<size_t>(-1);

    // The body runs before the members are destroyed, so the buffer still exists while minizip
    // closes its stream. The handle is null for an empty archive and after a failed open.
    ~Impl() {
        if (handle != nullptr) {
            unzClose(handle);
        }
    }
};

ZipArchive::ZipArchive(std::unique_ptr<Impl> impl) : m_impl(std::move(impl)) {}

void ZipArchive::setLimits(const Limits& limits) {
    s_maxTotalBytes.store(limits.maxTotalBytes);
    s_maxEntries.store(limits.maxEntries);
}

ZipArchive::Limits ZipArchive::getLimits() {
    Limits limits;
    limits.maxTotalBytes = s_maxTotalBytes.load();
    limits.maxEntries = s_maxEntries.load();
    return limits;
}

// Defined here because unique_ptr needs the complete Impl to delete it, and the header only
// declares that type.
ZipArchive::~ZipArchive() = default;

std::unique_ptr<ZipArchive> ZipArchive::openFile(const std::string& fullPath) {
    struct stat info {};
    if (fullPath.empty() || ::stat(fullPath.c_str(), &info) != 0) {
        log(LogLevel::Error, kTag, "zip: cannot open '%s': file not found", fullPath.c_str());
        return nullptr;
    }
    // Directories and devices also pass stat(), so they are turned away here with a reason of
    // their own before anything tries to read them.
    if (!S_ISREG(info.st_mode)) {
        log(LogLevel::Error, kTag, "zip: cannot open '%s': not a regular file", fullPath.c_str());
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    impl->label = fullPath;
    if (isEmptyArchiveFile(fullPath, static_cast<size_t>(info.st_size))) {
        // The constructor is private, which std::make_unique cannot reach, hence the plain new.
        // The handle stays null and the entry table empty.
        return std::unique_ptr<ZipArchive>(new ZipArchive(std::move(impl)));
    }
    impl->handle = unzOpen64(fullPath.c_str());
    return open(std::move(impl), fullPath);
}

std::unique_ptr<ZipArchive> ZipArchive::openBuffer(Bytes data) {
    auto impl = std::make_unique<Impl>();
    impl->label = "<memory buffer of " + std::to_string(data.size()) + " bytes>";
    impl->buffer = std::move(data);
    if (isEmptyArchive(impl->buffer.data(), impl->buffer.size())) {
        return std::unique_ptr<ZipArchive>(new ZipArchive(std::move(impl)));
    }

    zlib_filefunc64_def functions {};
    functions.zopen64_file = memoryOpen;
    functions.zread_file = memoryRead;
    functions.zwrite_file = memoryWrite;
    functions.ztell64_file = memoryTell;
    functions.zseek64_file = memorySeek;
    functions.zclose_file = memoryClose;
    functions.zerror_file = memoryError;
    functions.opaque = &impl->buffer;  // Impl lives on the heap, so this address is stable
    impl->handle = unzOpen2_64(impl->label.c_str(), &functions);
    // Copied before the call because impl is moved in the same argument list, and the order in
    // which arguments are evaluated is not fixed; reading impl->label there could go through an
    // emptied pointer.
    std::string label = impl->label;
    return open(std::move(impl), label);
}

// Takes ownership of impl, so each early return also closes the handle and frees the buffer
// through ~Impl().
std::unique_ptr<ZipArchive> ZipArchive::open(std::unique_ptr<Impl> impl, const std::string& label) {
    if (impl->handle == nullptr) {
        log(LogLevel::Error, kTag, "zip: cannot open '%s': not a zip archive", label.c_str());
        return nullptr;
    }
    unz_global_info64 global {};
    if (unzGetGlobalInfo64(impl->handle, &global) != UNZ_OK) {
        log(LogLevel::Error, kTag, "zip: cannot open '%s': unreadable archive directory", label.c_str());
        return nullptr;
    }
    // One snapshot serves the whole walk, so a setLimits() call in the meantime cannot change the
    // rules halfway.
    const Limits limits = getLimits();
    // Tested on the declared count before the walk, so an oversized directory is refused without
    // visiting its entries.
    if (global.number_entry > limits.maxEntries) {
        log(LogLevel::Error, kTag, "zip: cannot open '%s': %llu entries, above the limit of %zu", label.c_str(),
            static_cast<unsigned long long>(global.number_entry), limits.maxEntries);
        return nullptr;
    }
    // A directory that declares no entries has no first file to go to, so the walk is skipped and
    // the archive opens as an empty listing.
    if (global.number_entry > 0) {
        uint64_t declaredTotal = 0;
        // Names are at most 65535 bytes (a 16-bit field), so one buffer fits every name.
        std::vector<char> nameBuffer(65536);
        int status = unzGoToFirstFile(impl->handle);
        while (status == UNZ_OK) {
            Impl::Entry entry;
            unz_file_info64 info {};
            if (unzGetFilePos64(impl->handle, &entry.position) != UNZ_OK ||
                unzGetCurrentFileInfo64(impl->handle, &info, nameBuffer.data(), nameBuffer.size(), nullptr, 0,
                                        nullptr, 0) != UNZ_OK) {
                // Leaves the loop with an error status, so the check after it reports the damage
                // in one place.
                status = UNZ_BADZIPFILE;
                break;
            }
            // Each size is capped at one byte above the limit before it is added. With a limit of
            // 100, an entry declaring 2^64 - 1 bytes counts as 101, which is enough to be refused
            // and keeps the sum from wrapping back to a small number.
            declaredTotal += std::min<uint64_t>(info.uncompressed_size, limits.maxTotalBytes + 1);
            if (declaredTotal > limits.maxTotalBytes) {
                log(LogLevel::Error, kTag, "zip: cannot open '%s': entries declare more than the limit of %llu bytes",
                    label.c_str(), static_cast<unsigned long long>(limits.maxTotalBytes));
                return nullptr;
            }
            // Keep the name byte for byte (including any NUL) so callers can report unsafe names.
            entry.name.assign(nameBuffer.data(), std::min<size_t>(info.size_filename, nameBuffer.size() - 1));
            impl->entries.push_back(std::move(entry));
            status = unzGoToNextFile(impl->handle);
        }
        // The walk has to end by running out of entries. Another status means some entries could
        // not be reached, and a partial listing is never returned.
        if (status != UNZ_END_OF_LIST_OF_FILE) {
            log(LogLevel::Error, kTag, "zip: cannot open '%s': damaged archive directory", label.c_str());
            return nullptr;
        }
    }
    return std::unique_ptr<ZipArchive>(new ZipArchive(std::move(impl)));
}

std::string ZipArchive::firstEntryName() {
    if (m_impl->entries.empty()) {
        m_impl->current = Impl::kNoEntry;
        return "";
    }
    m_impl->current = 0;
    return m_impl->entries.front().name;
}

// Running off the end resets the cursor, so further calls keep returning "" until firstEntryName()
// starts again. With 3 entries and current at 2, 2 + 1 >= 3 ends the iteration.
std::string ZipArchive::nextEntryName() {
    if (m_impl->current == Impl::kNoEntry) {
        return "";
    }
    if (m_impl->current + 1 >= m_impl->entries.size()) {
        m_impl->current = Impl::kNoEntry;
        return "";
    }
    ++m_impl->current;
    return m_impl->entries[m_impl->current].name;
}

// Leaves the cursor where it is, so the same entry can be read again and nextEntryName() continues
// from it.
bool ZipArchive::readCurrentEntry(Bytes& out) {
    if (m_impl->current == Impl::kNoEntry) {
        out.clear();
        return false;
    }
    return readAt(m_impl->current, out);
}

// Searches the table from the front, so of two entries with the same name the earlier one wins;
// the later one is reachable only by iterating. The iteration cursor is not moved.
bool ZipArchive::readEntry(const std::string& name, Bytes& out) {
    const auto& entries = m_impl->entries;
    auto it = std::find_if(entries.begin(), entries.end(), [&](const Impl::Entry& e) { return e.name == name; });
    if (it == entries.end()) {
        out.clear();
        log(LogLevel::Error, kTag, "zip: '%s' has no entry '%s'", m_impl->label.c_str(), name.c_str());
        return false;
    }
    return readAt(static_cast<size_t>(it - entries.begin()), out);
}

std::vector<std::string> ZipArchive::entryNames() {
    std::vector<std::string> names;
    names.reserve(m_impl->entries.size());
    for (const auto& entry : m_impl->entries) {
        names.push_back(entry.name);
    }
    return names;
}

// The index must be below entries.size(). All reads share the handle and its single position, so
// each call first moves to its own entry and two reads on one archive must not overlap. On failure
// out is left empty.
bool ZipArchive::readAt(size_t index, Bytes& out) {
    out.clear();
    const Impl::Entry& entry = m_impl->entries[index];
    unzFile handle = m_impl->handle;
    const char* label = m_impl->label.c_str();
    unz_file_info64 info {};
    if (unzGoToFilePos64(handle, &entry.position) != UNZ_OK ||
        unzGetCurrentFileInfo64(handle, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK) {
        log(LogLevel::Error, kTag, "zip: '%s': entry '%s' cannot be located", label, entry.name.c_str());
        return false;
    }
    // Bit 0 of the zip flags marks an encrypted entry. Checked before opening, because no password
    // is supplied and the data could not be decoded.
    if ((info.flag & 1u) != 0) {
        log(LogLevel::Error, kTag, "zip: '%s': entry '%s' is encrypted", label, entry.name.c_str());
        return false;
    }
    if (unzOpenCurrentFile(handle) != UNZ_OK) {
        log(LogLevel::Error, kTag, "zip: '%s': entry '%s' cannot be opened (damaged or unsupported method)", label,
            entry.name.c_str());
        return false;
    }
    // Only a hint: a larger entry still reads fully, with the vector growing past the reserve as
    // data arrives.
    out.reserve(static_cast<size_t>(std::min<ZPOS64_T>(info.uncompressed_size, kMaxReserve)));
    unsigned char chunk[kReadChunk];
    int count = 0;
    // The declared size was counted against the limits at open: one byte past it is enough to
    // refuse the entry, so inflation stops there instead of running on.
    const uint64_t allowed = info.uncompressed_size + 1;
    while (out.size() < allowed) {
        // For an entry declaring 100000 bytes allowed is 100001, so the first request is for 65536
        // bytes and the second for at most 34465.
        const auto want = static_cast<unsigned>(std::min<uint64_t>(sizeof chunk, allowed - out.size()));
        count = unzReadCurrentFile(handle, chunk, want);
        // Zero means the end of the data and a negative count a read error. Both leave the loop
        // here, and count keeps the difference for the check after closing.
        if (count <= 0) {
            break;
        }
        out.insert(out.end(), chunk, chunk + count);
    }
    if (out.size() > info.uncompressed_size) {
        unzCloseCurrentFile(handle);
        log(LogLevel::Error, kTag, "zip: '%s': entry '%s' inflates past its declared %llu bytes", label,
            entry.name.c_str(), static_cast<unsigned long long>(info.uncompressed_size));
        out.clear();
        return false;
    }
    // Closing checks the CRC once the whole entry was read.
    int closeStatus = unzCloseCurrentFile(handle);
    // All three tests are needed: a read error, a failed close such as a CRC mismatch, and data
    // that ends before the declared size. The partial output is dropped, so callers never see half
    // an entry.
    if (count < 0 || closeStatus != UNZ_OK || out.size() != info.uncompressed_size) {
        log(LogLevel::Error, kTag, "zip: '%s': entry '%s' is damaged", label, entry.name.c_str());
        out.clear();
        return false;
    }
    return true;
}

bool ZipArchive::isDirectoryName(const std::string& name) {
    return !name.empty() && name.back() == '/';
}

// Looks at the text of the name only and never at the file system. Names are kept byte for byte at
// open, so callers that turn them into paths have to ask here first.
bool ZipArchive::isSafeEntryName(const std::string& name) {
    if (name.empty() || name.front() == '/') {
        return false;
    }
    // A backslash separates directories on some platforms, where "a\\..\\b" would slip past the
    // split on '/' below. A NUL would make C file functions see a shorter name than the one
    // checked.
    if (name.find('\\') != std::string::npos || name.find('\0') != std::string::npos) {
        return false;
    }
    // Catches "C:file" as well as "C:/file". The cast matters because isalpha is undefined for
    // negative char values.
    if (name.size() >= 2 && std::isalpha(static_cast<unsigned char>(name[0])) && name[1] == ':') {
        return false;
    }
    size_t start = 0;
    // The bound is inclusive so that the empty segment after a trailing '/' is handled like the
    // others. Once the last segment is done, start becomes size + 1 and the loop ends.
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string::npos) {
            end = name.size();
        }
        // Compares whole segments: "a/../b" is refused at its second segment, while "a..b/c"
        // passes because no segment equals "..".
        if (name.compare(start, end - start, "..") == 0) {
            return false;
        }
        start = end + 1;
    }
    return true;
}

}  // namespace engine
