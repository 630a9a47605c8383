/*
 * Sums the accounts in 128 bits and checks the sum first against the end balance, then the end
 * against the store, answering with the first mismatch.
 */
#include "Ledger.h"

namespace slothost {

std::optional<long long> Ledger::replayed() const {
    // Widening the first operand carries each step in 128 bits: start INT64_MAX, bet 5 and win 7
    // come to 2 above the range and give an empty result.
    const __int128 sum = static_cast<__int128>(m_start) - m_bets + m_wins + m_rewards;
    if (sum < static_cast<__int128>(INT64_MIN) || sum > static_cast<__int128>(INT64_MAX)) return std::nullopt;
    return static_cast<long long>(sum);
}

std::string Ledger::line(long long end) const {
    return "ledger start " + std::to_string(m_start) + " bet " + std::to_string(m_bets) + " win " +
           std::to_string(m_wins) + " rewards " + std::to_string(m_rewards) + " end " + std::to_string(end);
}

std::string Ledger::disagreement(long long end, std::optional<long long> stored) const {
    const std::optional<long long> sum = replayed();
    if (!sum) return "start - bet + win + rewards leaves 64 bits";
    if (*sum != end) {
        return "start - bet + win + rewards is " + std::to_string(*sum) + ", the end is " + std::to_string(end);
    }
    if (!stored) return "the store holds no credits";
    if (*stored != end) return "the store holds " + std::to_string(*stored) + " credits, the end is " + std::to_string(end);
    return "";
}

}  // namespace slothost
