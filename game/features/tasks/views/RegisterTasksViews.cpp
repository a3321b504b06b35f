#include "game/features/tasks/views/EventTaskWindow.h"
#include "game/features/tasks/views/TaskPointsWindow.h"

// The tasks' windows: the event tasks and the task points.
void RegisterTasksViews()
{
    RegisterEventTaskWindowClasses();
    RegisterTaskPointsWindowClasses();
}
