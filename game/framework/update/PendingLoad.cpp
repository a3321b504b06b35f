/*
 * Registers the two references of a waiting load, its name and its callback, with the runtime.
 */
#include "game/framework/update/PendingLoad.h"

#include "game/framework/update/AssetCallback.h"
#include "platform/runtime/System/String.h"

void PendingLoad::RegisterClass(Runtime::ClassBuilder<PendingLoad>& builder)
{
    builder.Field("name", &PendingLoad::name);
    builder.Field("onAsset", &PendingLoad::onAsset);
}
