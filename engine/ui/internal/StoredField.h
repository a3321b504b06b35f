// Registration of a stored script field that older stored data also holds under former names.
#pragma once

#include "engine/scripting/api/events/EngineAttributes.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/String.h"

#include <initializer_list>

namespace NuvraEngine::UI::internal
{
template <class Builder, class Member>
Runtime::MemberRegistration StoreField(Builder& builder, const char* name, Member member,
                                       std::initializer_list<const char*> formerNames = {})
{
    Runtime::MemberRegistration field = builder.Field(name, member);
    field.Attribute(Runtime::New<SerializeField>());
    for (const char* former : formerNames)
        field.Attribute(Runtime::New<FormerlySerializedAsAttribute>(System::String::NewUtf8(former)));
    return field;
}
} // namespace NuvraEngine::UI::internal
