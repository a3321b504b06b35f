// PendingRequest: one request waiting for its reply, as RequestWaitMgr lists it.
// Block 3 of the game's features.
#pragma once

#include "platform/runtime/System/Object.h"

#include <cstdint>

class RequestWaitCallback;

class PendingRequest final : public System::Object
{
public:
    int32_t kind = 0;
    uint8_t group = 0;
    uint8_t subtype = 0;
    RequestWaitCallback* callback = nullptr;
    float remaining = 0.0f;
    // The list's bookkeeping: the position of the next entry of the same id (-1: none) and, in
    // the first entry of an id, the position of its last.
    int32_t nextSame = -1;
    int32_t lastSame = -1;

    static void RegisterClass(Runtime::ClassBuilder<PendingRequest>& builder);
};
