#include "rewards/FreeSpinsHandler.h"

#include "engine/services/KeyValueStore.h"

FreeSpinsHandler* FreeSpinsHandler::s_instance = nullptr;

FreeSpinsHandler* FreeSpinsHandler::getInstance() {
    if (s_instance == nullptr) {
        s_instance = new FreeSpinsHandler();
    }
    return s_instance;
}

void FreeSpinsHandler::destroyInstance() {
    delete s_instance;
    s_instance = nullptr;
}

void FreeSpinsHandler::initialize(IFreeSpinDelegate* delegate) {
    FreeSpinsHandler* handler = getInstance();
    handler->m_delegate = delegate;
    engine::KeyValueStore* store = engine::KeyValueStore::getInstance();
    handler->m_isFirstSession = store->getBool(kFirstSessionKey, true);
    if (handler->m_isFirstSession) {
        store->setBool(kFirstSessionKey, false);
        store->flush();
    }
}

bool FreeSpinsHandler::isFreeSpinDataValid() {
    // No gift configuration, so no trigger text to hand to the delegate.
    return false;
}

void FreeSpinsHandler::showFreeSpinsPopup(engine::Node* /*parent*/, const AnswerCallback& onAnswer,
                                          bool /*acceptOnClose*/) {
    getInstance();
    if (onAnswer) {
        onAnswer(false);
    }
}
