#include "game/features/tasks/TaskGridMgr.h"
#include "game/features/tasks/TaskMgr.h"
#include "game/framework/SessionResetList.h"

namespace
{
// The task window's server tasks, counters and day of its last request, of the player who left.
void ResetTasks()
{
    if (TaskMgr::HasInstance())
        TaskMgr::get_Instance()->Reset();
}

// The task grids' loading, claim and row state of the player who left (cells and condition cache stay).
void ResetTaskGrid()
{
    if (TaskGridMgr::HasInstance())
        TaskGridMgr::get_Instance()->Reset();
}
} // namespace

// The tasks.
void RegisterTasks()
{
    AddSessionResetStep({"TaskMgr::Reset", &ResetTasks});
    AddSessionResetStep({"TaskGridMgr::Reset", &ResetTaskGrid});
}

// Its message handlers, stored when the network client builds its handler table.
void RegisterTasksHandlers()
{
    TaskMgr::RegisterHandlers();
}
