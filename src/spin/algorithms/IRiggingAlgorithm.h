#pragma once

// Root of the match algorithms. Every algorithm can also propose grid positions that rigging
// may overwrite; that operation arrives with the rigging code.
class IRiggingAlgorithm {
public:
    virtual ~IRiggingAlgorithm();

protected:
    IRiggingAlgorithm() = default;
    IRiggingAlgorithm(const IRiggingAlgorithm&) = default;
    IRiggingAlgorithm& operator=(const IRiggingAlgorithm&) = default;
};
