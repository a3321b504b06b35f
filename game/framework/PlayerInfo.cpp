/*
 * Maps null to the empty text in both places that write the name, so readers need no null test.
 */
#include "game/framework/PlayerInfo.h"

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/String.h"

PlayerInfo::PlayerInfo() : name(System::String::GetEmpty()) {}

void PlayerInfo::set_Name(System::String* value)
{
    name = value == nullptr ? System::String::GetEmpty() : value;
}

void PlayerInfo::RegisterClass(Runtime::ClassBuilder<PlayerInfo>& builder)
{
    builder.Field("name", &PlayerInfo::name);
}
