#include "game/features/chat/views/ChatWindow.h"

// The chat views' windows, panels and cells.
void RegisterChatViews()
{
    RegisterChatWindowClasses();
}
