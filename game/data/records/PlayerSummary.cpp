#include "game/data/records/PlayerSummary.h"

#include "game/net/FieldLengthAttribute.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/String.h"

void PlayerSummary::Clear()
{
    *this = PlayerSummary{};
    name = System::String::GetEmpty();
    text2 = System::String::GetEmpty();
}

void PlayerSummary::RegisterClass(Runtime::ClassBuilder<PlayerSummary>& builder)
{
    builder.Field("id", &PlayerSummary::id, Runtime::kFieldPublic);
    builder.Field("name", &PlayerSummary::name, Runtime::kFieldPublic)
        .Attribute(Runtime::New<FieldLengthAttribute>(kNameLength));
    builder.Field("byte1", &PlayerSummary::byte1, Runtime::kFieldPublic);
    builder.Field("value1", &PlayerSummary::value1, Runtime::kFieldPublic);
    builder.Field("value2", &PlayerSummary::value2, Runtime::kFieldPublic);
    builder.Field("value3", &PlayerSummary::value3, Runtime::kFieldPublic);
    builder.Field("byte2", &PlayerSummary::byte2, Runtime::kFieldPublic);
    builder.Field("byte3", &PlayerSummary::byte3, Runtime::kFieldPublic);
    builder.Field("text2", &PlayerSummary::text2, Runtime::kFieldPublic)
        .Attribute(Runtime::New<FieldLengthAttribute>(kText2Length));
    builder.Field("value4", &PlayerSummary::value4, Runtime::kFieldPublic);
    builder.Field("byte4", &PlayerSummary::byte4, Runtime::kFieldPublic);
    builder.Field("byte5", &PlayerSummary::byte5, Runtime::kFieldPublic);
    builder.Field("flag", &PlayerSummary::flag, Runtime::kFieldPublic);
    builder.Field("value5", &PlayerSummary::value5, Runtime::kFieldPublic);
}
