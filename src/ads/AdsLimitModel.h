#pragma once

#include <cstdint>
#include <string>

// How often one kind of ad may be offered: after some days since installation, and at most so
// many times a session and a (UTC) day.
class AdsLimitModel {
public:
    const std::string& getAdLimitType() const { return m_adLimitType; }
    void setAdLimitType(const std::string& type) { m_adLimitType = type; }
    int32_t getDaysWait() const { return m_daysWait; }
    void setDaysWait(int32_t days) { m_daysWait = days; }
    int32_t getLimitSession() const { return m_limitSession; }
    void setLimitSession(int32_t limit) { m_limitSession = limit; }
    int32_t getLimitDay() const { return m_limitDay; }
    void setLimitDay(int32_t limit) { m_limitDay = limit; }

private:
    std::string m_adLimitType;
    int32_t m_daysWait = 0;
    int32_t m_limitSession = 0;
    int32_t m_limitDay = 0;
};
