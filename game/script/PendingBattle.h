// PendingBattle: the battle a script asks for at its end (action 297): the battle key (a 64-bit
// and a 16-bit value), two flag bytes, a count and the unit ids. Set copies the values and the
// ids; an empty or absent id array leaves the request unset. Launch, when set, hands the request
// to the battle's start (the script host's hook) and clears it, also when the start raises (the
// error goes on to the caller). A plain value held by the script manager. Main thread.
#pragma once

#include "platform/runtime/System/ArrayOf.h"

#include <cstdint>

class PendingBattle
{
public:
    void Set(uint64_t key64, uint16_t key16, uint8_t flagA, uint8_t flagB, int16_t count, System::ArrayOf<int32_t>* ids);
    // True when a request was set and handed on.
    bool Launch();
    void Clear();

    bool IsSet() const { return isSet != 0; }
    uint64_t GetKey64() const { return key64; }
    uint16_t GetKey16() const { return key16; }
    uint8_t GetFlagA() const { return flagA; }
    uint8_t GetFlagB() const { return flagB; }
    int16_t GetCount() const { return count; }
    System::ArrayOf<int32_t>* GetIds() const { return ids; }

private:
    uint8_t isSet = 0;
    uint64_t key64 = 0;
    uint16_t key16 = 0;
    uint8_t flagA = 0;
    uint8_t flagB = 0;
    int16_t count = 0;
    System::ArrayOf<int32_t>* ids = nullptr;
};
