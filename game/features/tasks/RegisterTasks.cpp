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
} // namespace

// The tasks.
void RegisterTasks()
{
    AddSessionResetStep({"TaskMgr::Reset", &ResetTasks});
}

// Its message handlers, stored when the network client builds its handler table.
void RegisterTasksHandlers()
{
    TaskMgr::RegisterHandlers();
}
