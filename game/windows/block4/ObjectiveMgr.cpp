/*
 * Registers holdFlag as a public field; the static 16-bit value is not registered.
 */
#include "game/windows/block4/ObjectiveMgr.h"

#include "platform/runtime/ClassBuilder.h"

void ObjectiveMgr::RegisterClass(Runtime::ClassBuilder<ObjectiveMgr>& builder)
{
    builder.Field("holdFlag", &ObjectiveMgr::holdFlag, Runtime::kFieldPublic);
}
