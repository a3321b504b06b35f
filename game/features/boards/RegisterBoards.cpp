#include "game/features/boards/BoardListMgr.h"
#include "game/features/boards/LeaderboardMgr.h"

// The boards managers' classes.
void RegisterBoards()
{
    RegisterBoardListClasses();
    RegisterLeaderboardClasses();
}

// Its message handlers, stored when the network client builds its handler table.
void RegisterBoardsHandlers()
{
    BoardListHandlers::Register();
}
