#include "commonui/CommonModule.h"

namespace {
CommonModule* s_instance = nullptr;
}

CommonModule* CommonModule::getInstance() {
    if (s_instance == nullptr) {
        s_instance = new CommonModule();
    }
    return s_instance;
}

void CommonModule::destroyInstance() {
    delete s_instance;
    s_instance = nullptr;
}

int CommonModule::getMaxConcurrentTransfers() {
    return getInstance()->m_maxConcurrentTransfers;
}

bool CommonModule::useFileServer() {
    CommonModule* module = getInstance();
    return module->m_useFileServer && !module->m_fileServerPath.empty();
}

std::string CommonModule::getFileServerPath() {
    return getInstance()->m_fileServerPath;
}
