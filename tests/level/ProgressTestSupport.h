/*
 * Test doubles that capture side effects so a test can check them afterwards. The storage answers
 * reads from maps and logs the key of each save, while the recorder subscribes to events on the
 * shared dispatcher and appends one entry per dispatch. Both keep their logs in public fields that
 * tests read directly. The recorder must exist before the events of interest are dispatched, since
 * it hears nothing earlier.
 */
#pragma once

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "commonui/IDataStorageManager.h"
#include "engine/app/Director.h"
#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"

// Storage in memory that records every write, so tests can tell what was written and when.
class RecordingStorage : public IDataStorageManager {
public:
    void storeNow() const override { ++storeNowCount; }
    void saveStringForKey(const std::string& key, const std::string& value) const override {
        strings[key] = value;
        writes.push_back(key);
    }
    std::string getStringForKey(const std::string& key, const std::string& defaultValue) const override {
        // Counted before the lookup, so a read that falls back to the default counts as well.
        ++reads;
        auto found = strings.find(key);
        return found == strings.end() ? defaultValue : found->second;
    }
    void saveIntegerForKey(const std::string& key, int value) const override {
        integers[key] = value;
        writes.push_back(key);
    }
    int getIntegerForKey(const std::string& key, int defaultValue) const override {
        ++reads;
        auto found = integers.find(key);
        return found == integers.end() ? defaultValue : found->second;
    }
    void saveBoolForKey(const std::string& key, bool value) const override {
        bools[key] = value;
        writes.push_back(key);
    }
    bool getBoolForKey(const std::string& key, bool defaultValue) const override {
        ++reads;
        auto found = bools.find(key);
        return found == bools.end() ? defaultValue : found->second;
    }

    // Starts a new observation window: the write log and flush count are emptied, but stored
    // values and the read count stay, so later reads still find what was saved.
    void forgetWrites() const {
        writes.clear();
        storeNowCount = 0;
    }

    // Mutable because the interface declares its saving methods const.
    mutable std::map<std::string, std::string> strings;
    mutable std::map<std::string, int> integers;
    mutable std::map<std::string, bool> bools;
    mutable std::vector<std::string> writes;  // keys in write order
    mutable int storeNowCount = 0;
    mutable int reads = 0;
};

// Records the custom events of the given names, in order, with a description of the user data
// made by `describe` while the data is still valid.
class EventRecorder {
public:
    struct Record {
        std::string name;
        std::string data;
    };
    using Describe = std::function<std::string(const std::string& name, void* userData)>;

    EventRecorder(const std::vector<std::string>& names, Describe describe) : m_describe(std::move(describe)) {
        engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
        for (const std::string& name : names) {
            // The listener captures this, so the recorder must stay at one address for as long as
            // it is subscribed.
            m_listeners.push_back(dispatcher->addCustomEventListener(name, [this](engine::CustomEvent* event) {
                records.push_back({event->getEventName(), m_describe(event->getEventName(), event->getUserData())});
            }));
        }
    }
    ~EventRecorder() {
        // With the director gone there is no dispatcher to unsubscribe from, and the listener
        // pointers are left untouched.
        if (engine::Director::hasInstance()) {
            for (engine::EventListener* listener : m_listeners) {
                engine::Director::getInstance()->getEventDispatcher()->removeEventListener(listener);
            }
        }
    }
    // A copy would hold the same listener pointers, whose callbacks still write to the source
    // object, and both destructors would remove them.
    EventRecorder(const EventRecorder&) = delete;
    EventRecorder& operator=(const EventRecorder&) = delete;

    std::vector<std::string> names() const {
        std::vector<std::string> result;
        for (const Record& record : records) {
            result.push_back(record.name);
        }
        return result;
    }

    std::vector<Record> records;

private:
    Describe m_describe;
    std::vector<engine::EventListener*> m_listeners;
};
