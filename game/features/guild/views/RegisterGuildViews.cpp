/*
 * Registers the guild feature's view classes in one call: the activity lines, then the group
 * window, then the event window, which is handed the script image here.
 */
#include "game/features/guild/views/GuildEventWindow.h"
#include "game/features/guild/views/MemberGroupActivityLines.h"
#include "game/features/guild/views/MemberGroupWindow.h"
#include "platform/runtime/MetadataRegistry.h"

// The guild views' windows, panels and cells.
void RegisterGuildViews()
{
    RegisterMemberGroupActivityLineClasses();
    RegisterMemberGroupWindowClasses();
    RegisterGuildEventWindowClasses(Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll"));
}
