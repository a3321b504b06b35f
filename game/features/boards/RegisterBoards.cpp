#include "game/features/boards/BoardListMgr.h"
#include "game/features/boards/LeaderboardMgr.h"

// The boards managers' classes.
void RegisterBoards()
{
    RegisterBoardListClasses();
    RegisterLeaderboardClasses();
}
