#include "game/features/scripts/LinkOpener.h"
#include "game/features/scripts/ScriptReplyHandlers.h"

// The event scripts' feature actions and their replies (group 18); the links they open go to the
// game's windows and scripts.
void RegisterScripts()
{
    RegisterScriptFeatureClasses();
    LinkOpener::SetOpener(&LinkOpener::OpenLinkedFeature);
}

// Its message handlers, stored when the network client builds its handler table.
void RegisterScriptsHandlers()
{
    ScriptReplyHandlers::Register();
}
