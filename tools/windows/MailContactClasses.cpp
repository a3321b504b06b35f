/*
 * Gathers the class registration of several game windows, and of the drag handler, into one call
 * that runs each one's own function in turn and keeps no state itself.
 */
#include "tools/windows/MailContactLayouts.h"

#include "game/features/activitypage/views/Window79.h"
#include "game/features/contacts/views/FriendWindow.h"
#include "game/ui/DragHandler.h"
#include "game/features/profile/views/MailWindow.h"
#include "game/features/puzzle/views/PuzzleWindow.h"
#include "game/features/tasks/views/EventTaskWindow.h"
#include "game/features/tasks/views/TaskPointsWindow.h"

void RegisterMailContactClasses()
{
    // The layouts in MailContactLayouts.cpp name MailWindow and FriendWindow through
    // Runtime::ClassOf.
    RegisterMailWindowClasses();
    RegisterFriendWindowClasses();
    RegisterTaskPointsWindowClasses();
    RegisterEventTaskWindowClasses();
    RegisterWindow79Classes();
    // Window 111's pieces move by their drag handlers.
    RegisterDragHandlerClasses();
    RegisterPuzzleClasses();
}
