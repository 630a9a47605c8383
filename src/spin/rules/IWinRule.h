#pragma once

// A win rule turns the matches of one tile into wins, from its pay table and its one match
// algorithm. The grid evaluation and the other pay-table queries arrive with the win code.
class IWinRule {
public:
    virtual ~IWinRule();

    // The largest reward among the rule's rows; an empty table is a contract violation.
    virtual int getHighestRewardInPayTable() const = 0;

protected:
    IWinRule() = default;
    IWinRule(const IWinRule&) = default;
    IWinRule& operator=(const IWinRule&) = default;
};
