#include "game/features/tasks/views/EventTaskWindow.h"
#include "game/features/tasks/views/TaskPointsWindow.h"
#include "game/features/tasks/views/Window109EntryCell.h"

// The tasks' windows: the event tasks and the task points; the line cell of window 109's entries.
void RegisterTasksViews()
{
    RegisterEventTaskWindowClasses();
    RegisterTaskPointsWindowClasses();
    RegisterWindow109EntryClasses();
}
