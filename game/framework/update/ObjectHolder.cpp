/*
 * Clears and registers a holder of one engine object reference.
 */
#include "game/framework/update/ObjectHolder.h"

#include "engine/scripting/api/core/Object.h"
#include "platform/runtime/MetadataFlags.h"

void ObjectHolder::Clear()
{
    // A plain null check would differ: a destroyed engine object still has a non-null pointer but
    // converts to false, so get_Value keeps returning that pointer after Clear.
    if (NuvraEngine::Object::op_Implicit(value))
        value = nullptr;
}

void ObjectHolder::RegisterClass(Runtime::ClassBuilder<ObjectHolder>& builder)
{
    builder.Field("value", &ObjectHolder::value);
    builder.Method<&ObjectHolder::get_Value>("get_Value", Runtime::kMethodPublic | Runtime::kMethodSpecialName);
    builder.Method<&ObjectHolder::set_Value>("set_Value", Runtime::kMethodPublic | Runtime::kMethodSpecialName);
    builder.Method<&ObjectHolder::Clear>("Clear");
}
