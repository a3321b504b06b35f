#include "game/features/servernotices/ServerNoticeHandlers.h"

// The server notices' messages.
void RegisterServernotices()
{

}

// Its message handlers, stored when the network client builds its handler table.
void RegisterServernoticesHandlers()
{
    ServerNoticeHandlers::Register();
}
