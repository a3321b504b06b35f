// SceneActorHandlers: the scene actors' message handlers. Message 2/6 (id unsigned 32-bit, x and
// z floats, one byte not used, speed bonus signed 32-bit percent) first clears the player data's
// move-pending flag (it is also the answer to the player's own move request), then, for an actor
// other than the player's own, hands the move to SceneActorMgr::MoveActor (a path walk), which
// refuses positions that are not finite. A body cut short moves nobody. Register stores the
// handlers in the network client's table (from the handler installer). Main thread.
#pragma once

struct Packet;

class SceneActorHandlers
{
public:
    static constexpr unsigned char kGroup = 2;
    static constexpr unsigned char kMoveSubtype = 6;
    static constexpr int kMoveBodySize = 4 + 4 + 4 + 1 + 4;

    static void Register();
    static void OnMove(Packet& packet);
};
