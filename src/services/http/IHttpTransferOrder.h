#pragma once

#include "services/http/IHttpTransfer.h"

// Heap order of the pending queue: the highest priority comes out first and, among equal
// priorities, the transfer queued first (lower id), so that waiting transfers keep their turn.
struct IHttpTransferOrder {
    bool operator()(const IHttpTransfer* a, const IHttpTransfer* b) const {
        if (a->getPriority() != b->getPriority()) {
            return a->getPriority() < b->getPriority();
        }
        return a->getTransferId() > b->getTransferId();
    }
};
