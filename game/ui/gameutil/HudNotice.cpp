/*
 * Forwards notices to the installed receiver, dropping them unqueued when there is none, and
 * decides from a map record and three shared flags whether a scene suits them.
 */
#include "game/ui/gameutil/HudNotice.h"

void HudNotice::Post(int32_t kind, System::String* text, uint16_t id)
{
    if (s_Receiver != nullptr)
        s_Receiver->Post(kind, text, id);
}

void HudNotice::PostFlagged(int32_t kind, System::String* text, bool flag)
{
    if (s_Receiver != nullptr)
        s_Receiver->PostFlagged(kind, text, flag);
}

bool HudNotice::AllowsMap(const MapFacts& map)
{
    // Tested before the id and the scene states, so a kind 7 map with id 0 still takes notices.
    if (map.kind == 7)
        return true;
    if (map.id == 0)
        return false;
    for (bool state : s_SceneStates)
        if (state)
            return false;
    return map.kind != 2 && map.kind != 3 && map.kind != 5;
}

void HudNotice::SetSceneState(int32_t index, bool set)
{
    if (index >= 0 && index < kSceneStateCount)
        s_SceneStates[index] = set;
}

bool HudNotice::IsSceneStateSet(int32_t index)
{
    return index >= 0 && index < kSceneStateCount && s_SceneStates[index];
}
