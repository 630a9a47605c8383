#include "engine/services/KeyValueStore.h"

#include <sys/stat.h>

#include <exception>
#include <utility>

#include "engine/base/Log.h"
#include "engine/services/FileUtils.h"
#include "engine/services/Plist.h"

namespace engine {

namespace {

constexpr const char* kTag = "engine";
constexpr const char* kDefaultFileName = "KeyValueStore.plist";

KeyValueStore* s_instance = nullptr;
bool s_memoryOnly = false;
int s_batchDepth = 0;
bool s_folderReady = false;  // the live instance's folder was there at its last write

std::string& fileNameSetting() {
    static std::string name = kDefaultFileName;
    return name;
}

bool pathExists(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

std::string parentOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

bool folderOfExists(const std::string& path) {
    const std::string parent = parentOf(path);
    return parent.empty() || FileUtils::getInstance()->directoryExists(parent);
}

// The file's folder, made when missing; false when it cannot be.
bool makeFolderOf(const std::string& path) {
    const std::string parent = parentOf(path);
    FileUtils* files = FileUtils::getInstance();
    return parent.empty() || files->directoryExists(parent) || files->createDirectory(parent);
}

}  // namespace

KeyValueStore* KeyValueStore::getInstance() {
    if (s_instance == nullptr) {
        s_instance = new KeyValueStore();
    }
    return s_instance;
}

bool KeyValueStore::hasInstance() { return s_instance != nullptr; }

void KeyValueStore::destroyInstance() {
    if (s_instance != nullptr) {
        s_instance->write();  // even inside a batch: the values would be gone otherwise
        delete s_instance;
        s_instance = nullptr;
    }
    s_memoryOnly = false;
    fileNameSetting() = kDefaultFileName;
}

KeyValueStore::Batch::Batch() : m_exceptionsAtStart(std::uncaught_exceptions()) { ++s_batchDepth; }

// The frame loop runs every frame in a batch, and nearly every frame changes nothing: the end
// asks whether an exception is leaving only when there is something to write.
KeyValueStore::Batch::~Batch() {
    --s_batchDepth;
    if (s_batchDepth == 0 && s_instance != nullptr && s_instance->m_dirty &&
        std::uncaught_exceptions() <= m_exceptionsAtStart) {
        s_instance->write();
    }
}

bool KeyValueStore::isInBatch() { return s_batchDepth > 0; }

void KeyValueStore::useMemoryOnly(bool on) { s_memoryOnly = on; }

void KeyValueStore::setFileName(const std::string& name) { fileNameSetting() = name; }

KeyValueStore::KeyValueStore() {
    s_folderReady = false;
    if (s_memoryOnly) {
        return;
    }
    const std::string& name = fileNameSetting();
    if (!name.empty() && name.front() == '/') {
        m_path = name;
    } else if (auto joined = FileUtils::joinUnder(FileUtils::getInstance()->getWritablePath(), name)) {
        m_path = *joined;
    } else {
        log(LogLevel::Error, kTag, "KeyValueStore: file name \"%s\" is not usable; keeping values in memory only",
            name.c_str());
        return;
    }
    load();
}

void KeyValueStore::load() {
    if (!pathExists(m_path)) {
        return;  // first run: nothing stored yet
    }
    FileUtils* files = FileUtils::getInstance();
    std::string text;
    std::string problem;
    Value root;
    std::string parseError;
    if (files->readContents(m_path, text) != FileStatus::OK) {
        problem = "it cannot be read";
    } else if (!plist::parse(text, root, &parseError)) {
        problem = parseError;
    } else if (!root.isMap()) {
        problem = "its root is not a dictionary";
    } else {
        m_values = std::move(root.asValueMap());
        return;
    }

    // Keep the unreadable file for inspection, under the first ".bad" name not yet taken.
    std::string aside = m_path + ".bad";
    for (int n = 1; pathExists(aside); ++n) {
        aside = m_path + ".bad." + std::to_string(n);
    }
    if (files->renameFile(m_path, aside)) {
        log(LogLevel::Error, kTag, "KeyValueStore: \"%s\" is unreadable (%s); moved to \"%s\", starting empty",
            m_path.c_str(), problem.c_str(), aside.c_str());
    } else {
        m_writeBlocked = true;
        log(LogLevel::Error, kTag,
            "KeyValueStore: \"%s\" is unreadable (%s) and could not be moved aside; starting empty and not writing it",
            m_path.c_str(), problem.c_str());
    }
}

const Value* KeyValueStore::find(const std::string& key) const {
    auto it = m_values.find(key);
    return it == m_values.end() ? nullptr : &it->second;
}

bool KeyValueStore::getBool(const std::string& key, bool def) const {
    const Value* v = find(key);
    return v ? v->asBool() : def;
}

int KeyValueStore::getInt(const std::string& key, int def) const {
    const Value* v = find(key);
    return v ? v->asInt() : def;
}

int64_t KeyValueStore::getInt64(const std::string& key, int64_t def) const {
    const Value* v = find(key);
    return v ? v->asInt64() : def;
}

float KeyValueStore::getFloat(const std::string& key, float def) const {
    const Value* v = find(key);
    return v ? v->asFloat() : def;
}

double KeyValueStore::getDouble(const std::string& key, double def) const {
    const Value* v = find(key);
    return v ? v->asDouble() : def;
}

std::string KeyValueStore::getString(const std::string& key, const std::string& def) const {
    const Value* v = find(key);
    return v ? v->asString() : def;
}

void KeyValueStore::set(const std::string& key, Value value) {
    auto it = m_values.find(key);
    if (it != m_values.end()) {
        if (it->second == value) {
            return;  // unchanged: no write is due
        }
        it->second = std::move(value);
    } else {
        m_values.emplace(key, std::move(value));
    }
    m_dirty = true;
}

void KeyValueStore::setBool(const std::string& key, bool value) { set(key, Value(value)); }
void KeyValueStore::setInt(const std::string& key, int value) { set(key, Value(value)); }
void KeyValueStore::setInt64(const std::string& key, int64_t value) { set(key, Value(value)); }
void KeyValueStore::setFloat(const std::string& key, float value) { set(key, Value(value)); }
void KeyValueStore::setDouble(const std::string& key, double value) { set(key, Value(value)); }
void KeyValueStore::setString(const std::string& key, const std::string& value) { set(key, Value(value)); }

bool KeyValueStore::hasKey(const std::string& key) const { return m_values.count(key) != 0; }

void KeyValueStore::remove(const std::string& key) {
    if (m_values.erase(key) != 0) {
        m_dirty = true;
    }
}

bool KeyValueStore::flush() {
    if (s_batchDepth > 0) {
        return true;  // the batch's end writes it
    }
    return write();
}

bool KeyValueStore::write() {
    if (m_path.empty()) {
        m_dirty = false;
        return true;
    }
    if (!m_dirty) {
        return true;
    }
    if (m_writeBlocked) {
        return false;
    }
    FileUtils* files = FileUtils::getInstance();
    // The folder is looked at before the first write and after a failed one, not before every
    // write (a spin writes the store): a folder gone since makes the write fail, and then it is
    // made again and the write tried once more.
    if (!s_folderReady) {
        s_folderReady = makeFolderOf(m_path);
        if (!s_folderReady) {
            return false;
        }
    }
    bool written = files->writeValueMap(m_values, m_path);
    if (!written && !folderOfExists(m_path)) {
        s_folderReady = makeFolderOf(m_path);
        written = s_folderReady && files->writeValueMap(m_values, m_path);
    }
    // Stays dirty on failure, so a later frame retries once the cause is gone.
    if (!written) {
        return false;
    }
    m_dirty = false;
    return true;
}



}  // namespace engine
