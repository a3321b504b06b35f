#include "game/data/records/OneShotAction.h"

#include "platform/runtime/ClassBuilder.h"

void KeyActionArgs::RegisterClass(Runtime::ClassBuilder<KeyActionArgs>& builder)
{
    builder.Field("key", &KeyActionArgs::key, Runtime::kFieldPublic);
    builder.Field("number", &KeyActionArgs::number, Runtime::kFieldPublic);
    builder.Field("flag", &KeyActionArgs::flag, Runtime::kFieldPublic);
}

void KeyAction::RegisterClass(Runtime::ClassBuilder<KeyAction>& builder)
{
    builder.Field("payload", &KeyAction::payload);
    builder.Field("done", &KeyAction::done);
    builder.Field("action", &KeyAction::action);
}
