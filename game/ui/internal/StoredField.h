// Registration of a stored (serialized) field of the game's UI components.
#pragma once

#include "engine/scripting/api/events/EngineAttributes.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/New.h"

namespace GameUI
{
template <class Builder, class Member>
void StoreField(Builder& builder, const char* name, Member member)
{
    builder.Field(name, member).Attribute(Runtime::New<NuvraEngine::SerializeField>());
}
} // namespace GameUI
