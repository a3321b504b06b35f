#include "game/features/scripts/ScriptReplyHandlers.h"

// The event scripts' feature actions and their replies (group 18).
void RegisterScripts()
{
    RegisterScriptFeatureClasses();
}

// Its message handlers, stored when the network client builds its handler table.
void RegisterScriptsHandlers()
{
    ScriptReplyHandlers::Register();
}
