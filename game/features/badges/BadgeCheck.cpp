/*
 * Hands the stored result to a caller that gave a callback, and lists the base check's fields for
 * the runtime's metadata.
 */
#include "game/features/badges/BadgeCheck.h"

#include "platform/runtime/ClassBuilder.h"

void BadgeCheck::Check(BadgeCheckCallback* callback)
{
    if (callback != nullptr)
        callback->Invoke(result);
}

void BadgeCheck::RegisterClass(Runtime::ClassBuilder<BadgeCheck>& builder)
{
    builder.Field("Result", &BadgeCheck::result);
    builder.Field("Periodic", &BadgeCheck::periodic);
    builder.Field("channelListener", &BadgeCheck::channelListener);
}
