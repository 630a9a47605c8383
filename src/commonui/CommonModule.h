#pragma once

#include <string>

// The common settings the platform services read: how many HTTP transfers may run at once and
// where the configuration file server lives. The settings loader sets them; until it has,
// the transfer limit is -1 (no limit) and the file server is off.
// Main thread only.
class CommonModule {
public:
    static CommonModule* getInstance();  // created on first use
    static void destroyInstance();

    // -1 until the settings set it; the transfer manager treats 0 or less as no limit.
    static int getMaxConcurrentTransfers();
    // "UseFileServer", forced off while "FileServerPath" is empty.
    static bool useFileServer();
    // The start of every file-server URL; empty by default.
    static std::string getFileServerPath();

    void setMaxConcurrentTransfers(int maxTransfers) { m_maxConcurrentTransfers = maxTransfers; }
    void setUseFileServer(bool on) { m_useFileServer = on; }
    void setFileServerPath(const std::string& path) { m_fileServerPath = path; }

private:
    CommonModule() = default;

    int m_maxConcurrentTransfers = -1;
    bool m_useFileServer = false;
    std::string m_fileServerPath;
};
