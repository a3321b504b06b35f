/*
 * Holds at most one battle request: Set fills it, Launch passes it to the host's hook and Clear
 * returns every field to its default.
 */
#include "game/script/PendingBattle.h"

#include "game/script/EventScriptHost.h"

#include <cstring>

void PendingBattle::Set(uint64_t key64Value, uint16_t key16Value, uint8_t flagAValue, uint8_t flagBValue,
                        int16_t countValue, System::ArrayOf<int32_t>* idValues)
{
    // Returning before any write leaves an earlier request whole and still pending.
    if (idValues == nullptr || idValues->GetLength() == 0)
        return;
    isSet = 1;
    key64 = key64Value;
    key16 = key16Value;
    flagA = flagAValue;
    flagB = flagBValue;
    count = countValue;
    // The request gets its own array, so later writes to the caller's ids do not reach it; three
    // ids copy 12 bytes.
    ids = System::ArrayOf<int32_t>::New(idValues->GetLength());
    std::memcpy(ids->Data(), idValues->Data(), sizeof(int32_t) * static_cast<size_t>(idValues->GetLength()));
}

bool PendingBattle::Launch()
{
    if (isSet == 0)
        return false;
    // The destructor runs after the hook returns or throws, so a request Set from inside the hook
    // is cleared too.
    struct ClearOnExit
    {
        PendingBattle& battle;
        ~ClearOnExit() { battle.Clear(); }
    } clear{*this};
    if (EventScriptHost::Get().launchBattle != nullptr)
        EventScriptHost::Get().launchBattle(*this);
    return true;
}

void PendingBattle::Clear()
{
    *this = PendingBattle{};
}
