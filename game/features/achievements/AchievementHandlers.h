// AchievementHandlers: the receive handlers of the achievement replies: 4/14 (result byte, row
// id: result 0 is a row reached, AchievementMgr::OnReached) and 4/15 (result byte, row id, then
// for result 0 a 16-bit value not used: the row's reward claimed, AchievementMgr::OnClaimed). A
// body too short for its fields changes nothing. Static; main thread.
#pragma once

struct Packet;

class AchievementHandlers
{
public:
    static void Register();

    static void OnReached(Packet& packet);
    static void OnClaimed(Packet& packet);
};
