#pragma once

#include "core/Singleton.h"

// The rate prompt's start-up side: one module for the run and the count of launches since the
// version changed, for the prompt's timing to read. No prompt is scheduled.
class RateModule : public Singleton<RateModule> {
public:
    static constexpr const char* kSessionCountKey = "nSessionCount";

    // Called once per launch: creates the module on the first call and counts one more launch.
    static void initialize();
    static RateModule* getInstance();  // null until initialize()

    RateModule(const RateModule&) = delete;
    RateModule& operator=(const RateModule&) = delete;

private:
    friend class Singleton<RateModule>;
    RateModule() = default;
};
