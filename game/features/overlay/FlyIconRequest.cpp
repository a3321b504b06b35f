/*
 * Describes the request's fields to the runtime under their member names. FlyIconWindow does not
 * go through these entries: it reads the public members directly.
 */
#include "game/features/overlay/FlyIconRequest.h"

#include "engine/scripting/api/graphics/Sprite.h"
#include "engine/scripting/api/events/EngineAction.h"

void FlyIconRequest::RegisterClass(Runtime::ClassBuilder<FlyIconRequest>& builder)
{
    builder.Field("sprite", &FlyIconRequest::sprite);
    builder.Field("startX", &FlyIconRequest::startX);
    builder.Field("startY", &FlyIconRequest::startY);
    builder.Field("onFinished", &FlyIconRequest::onFinished);
    builder.Field("duration", &FlyIconRequest::duration);
    builder.Field("keepTarget", &FlyIconRequest::keepTarget);
}
