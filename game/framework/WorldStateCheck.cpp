/*
 * Answers whether the player may act by polling a fixed table of function pointers at each call;
 * no answer is kept between calls. IsFreeToMove starts from IsPlayerFree and then applies the
 * party rule, and Clear empties both.
 */
#include "game/framework/WorldStateCheck.h"

#include "engine/scripting/api/core/Debug.h"
#include "platform/runtime/System/String.h"

namespace
{
WorldStateCheck::StateTest s_Tests[WorldStateCheck::kMaxTests] = {};
// Slots below this count are never null, so IsPlayerFree calls them unchecked.
int32_t s_Count = 0;
WorldStateCheck::StateTest s_InParty = nullptr;
WorldStateCheck::StateTest s_IsLeader = nullptr;
} // namespace

bool WorldStateCheck::AddBlockingState(StateTest test)
{
    if (test == nullptr)
        return false;
    // This runs before the capacity check, so re-adding a known test succeeds even when the table
    // is full.
    for (int32_t i = 0; i < s_Count; ++i)
        if (s_Tests[i] == test)
            return true;
    if (s_Count == kMaxTests)
    {
        NuvraEngine::Debug::LogError(System::String::NewUtf8("WorldStateCheck: no room for a further blocking state."));
        return false;
    }
    s_Tests[s_Count++] = test;
    return true;
}

void WorldStateCheck::SetPartyRule(StateTest inParty, StateTest isLeader)
{
    s_InParty = inParty;
    s_IsLeader = isLeader;
}

void WorldStateCheck::Clear()
{
    for (int32_t i = 0; i < s_Count; ++i)
        s_Tests[i] = nullptr;
    s_Count = 0;
    SetPartyRule(nullptr, nullptr);
}

int32_t WorldStateCheck::GetBlockingStateCount()
{
    return s_Count;
}

bool WorldStateCheck::IsPlayerFree()
{
    for (int32_t i = 0; i < s_Count; ++i)
        if (s_Tests[i]())
            return false;
    return true;
}

bool WorldStateCheck::IsFreeToMove()
{
    if (!IsPlayerFree())
        return false;
    // In a party with no leader test installed, the player counts as not leading.
    if (s_InParty != nullptr && s_InParty())
        return s_IsLeader != nullptr && s_IsLeader();
    return true;
}
