/*
 * Registers the link manager's option flag with the runtime.
 */
#include "game/features/entries/EntryLinkMgr.h"

#include "platform/runtime/ClassBuilder.h"

void EntryLinkMgr::RegisterClass(Runtime::ClassBuilder<EntryLinkMgr>& builder)
{
    builder.Field("option", &EntryLinkMgr::option);
}
