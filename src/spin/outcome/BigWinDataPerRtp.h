#pragma once

#include "spin/outcome/BigWinData.h"

// The big-win thresholds of a level: the regular ones and those that apply while the player
// plays at high RTP. A level without big-win data leaves both unset and has no tiers.
class BigWinDataPerRtp {
public:
    BigWinDataPerRtp() = default;
    BigWinDataPerRtp(const BigWinData& regular, const BigWinData& highRtp) : m_regular(regular), m_highRtp(highRtp) {}

    const BigWinData& getRegularBigWinData() const { return m_regular; }
    const BigWinData& getHighRtpBigWinData() const { return m_highRtp; }
    BigWinData& getRegularBigWinData() { return m_regular; }
    BigWinData& getHighRtpBigWinData() { return m_highRtp; }
    const BigWinData& getBigWinData(bool highRtp) const { return highRtp ? m_highRtp : m_regular; }

private:
    BigWinData m_regular;
    BigWinData m_highRtp;
};
