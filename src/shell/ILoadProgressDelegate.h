#pragma once

// Receiver of a LoadingChain's progress. Both calls come from the main thread, from the
// chain's per-frame step (or from LoadingChain::reset()).
class ILoadProgressDelegate {
public:
    // Overall progress, 0 to 100. The chain never reports 0 for finished work: a loading
    // screen shows 0 by itself when it appears.
    virtual void updateProgress(float percentage) = 0;
    // Every queued task has finished. The chain is already idle and empty here, so the
    // delegate may fill it and execute it again from inside this call.
    virtual void allTaskComplete() = 0;

protected:
    ~ILoadProgressDelegate() = default;
};
