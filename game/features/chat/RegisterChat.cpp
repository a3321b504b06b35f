#include "game/features/chat/ChatHandlers.h"

// The chat's messages.
void RegisterChat()
{

}

// Its message handlers, stored when the network client builds its handler table.
void RegisterChatHandlers()
{
    ChatHandlers::Register();
}
