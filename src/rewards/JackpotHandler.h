#pragma once

#include <cstdint>
#include <memory>

#include "engine/base/Ref.h"

class JackpotSystemHandler;
struct JackpotModel;

// One game's running jackpot: its cycle's start time in the key-value store, the value that
// climbs from it, and the simulated other player whose win is scheduled on the Director's
// scheduler with this handler as the target. Destroying it cancels a pending fake win.
class JackpotHandler : public engine::Ref {
public:
    static constexpr const char* kStartTimeKeyPrefix = "JACKPOT_START_TIME_KEY_PREFIX_";

    JackpotHandler(JackpotSystemHandler* systemHandler, std::shared_ptr<JackpotModel> model);
    ~JackpotHandler() override;
    JackpotHandler(const JackpotHandler&) = delete;
    JackpotHandler& operator=(const JackpotHandler&) = delete;

    // --- The cycle ---------------------------------------------------------------------------
    // Seconds since the epoch; 0 when no cycle was ever started or the stored text is no number.
    double getJackpotStartTime() const;
    void setJackpotStartTime(double seconds, bool flush);
    // A new cycle at now, or (restartNow false, with chance one half) 1 % of the period back.
    // It cancels a pending fake win; a cycle of a minute or less gets one at the next tick.
    void resetJackpot(bool restartNow);
    // Whether more than `seconds` seconds remain in the cycle.
    bool isJackpotValidForCurrentTime(int seconds) const;

    // --- Values --------------------------------------------------------------------------------
    int64_t getCurrentJackpotValue() const;
    // Seconds left; 0 or negative once the period has run out.
    int getJackpotRemainingTime() const;
    int getJackpotTimeSpent() const;
    const std::shared_ptr<JackpotModel>& getJackpotModel() const { return m_jackpotModel; }

    // --- Other players -------------------------------------------------------------------------
    // The per-minute draw against the model's probability.
    bool shouldFakePlayerWin() const;
    // -1 draws the delay within the next minute and before the cycle ends; a pending fake win
    // only has its delay replaced.
    void scheduleForFakePlayerWin(int delaySeconds);
    void shouldScheduleForFakePlayerWin(float dt);
    void processFakePlayerWin(float dt);
    bool isFakeWinScheduled() const { return m_isFakeWinScheduled; }

private:
    JackpotSystemHandler* m_systemHandler;
    std::shared_ptr<JackpotModel> m_jackpotModel;
    bool m_isFakeWinScheduled = false;
};
