/*
 * Resets the player's base record and registers its fields by name with the runtime. Registration
 * follows the declaration order, which is also the wire order, and adds the fixed lengths that the
 * two text members cannot express by their type.
 */
#include "game/data/player/PlayerBaseRecord.h"

#include "game/net/FieldLengthAttribute.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/String.h"

// Value initialization alone would leave both text pointers null, so they are set to the empty
// string afterwards; doing it in the other order would wipe them again.
void PlayerBaseRecord::Clear()
{
    *this = PlayerBaseRecord{};
    name = System::String::GetEmpty();
    text2 = System::String::GetEmpty();
}

// A field added, removed or moved here has to match the struct and kWireSize. At their own sizes
// the numbers apart from amount take 64 bytes: 4 of one byte, 14 of four and 2 of two. That leaves
// 165 of the 229 for name, amount and text2.
void PlayerBaseRecord::RegisterClass(Runtime::ClassBuilder<PlayerBaseRecord>& builder)
{
    builder.Field("id", &PlayerBaseRecord::id, Runtime::kFieldPublic);
    // The attribute carries the fixed length of 16, counted in characters; the member itself is
    // only a string pointer.
    builder.Field("name", &PlayerBaseRecord::name, Runtime::kFieldPublic)
        .Attribute(Runtime::New<FieldLengthAttribute>(kNameLength));
    builder.Field("byte1", &PlayerBaseRecord::byte1, Runtime::kFieldPublic);
    builder.Field("byte2", &PlayerBaseRecord::byte2, Runtime::kFieldPublic);
    builder.Field("value1", &PlayerBaseRecord::value1, Runtime::kFieldPublic);
    builder.Field("value2", &PlayerBaseRecord::value2, Runtime::kFieldPublic);
    builder.Field("value3", &PlayerBaseRecord::value3, Runtime::kFieldPublic);
    builder.Field("value4", &PlayerBaseRecord::value4, Runtime::kFieldPublic);
    builder.Field("amount", &PlayerBaseRecord::amount, Runtime::kFieldPublic);
    builder.Field("value5", &PlayerBaseRecord::value5, Runtime::kFieldPublic);
    builder.Field("byte3", &PlayerBaseRecord::byte3, Runtime::kFieldPublic);
    builder.Field("value6", &PlayerBaseRecord::value6, Runtime::kFieldPublic);
    builder.Field("value7", &PlayerBaseRecord::value7, Runtime::kFieldPublic);
    builder.Field("value8", &PlayerBaseRecord::value8, Runtime::kFieldPublic);
    builder.Field("value9", &PlayerBaseRecord::value9, Runtime::kFieldPublic);
    // Two bytes wide, unlike most of its neighbours with similar names; value15 is the other such
    // field.
    builder.Field("value10", &PlayerBaseRecord::value10, Runtime::kFieldPublic);
    builder.Field("byte4", &PlayerBaseRecord::byte4, Runtime::kFieldPublic);
    builder.Field("value11", &PlayerBaseRecord::value11, Runtime::kFieldPublic);
    builder.Field("value12", &PlayerBaseRecord::value12, Runtime::kFieldPublic);
    builder.Field("value13", &PlayerBaseRecord::value13, Runtime::kFieldPublic);
    builder.Field("value14", &PlayerBaseRecord::value14, Runtime::kFieldPublic);
    builder.Field("value15", &PlayerBaseRecord::value15, Runtime::kFieldPublic);
    builder.Field("text2", &PlayerBaseRecord::text2, Runtime::kFieldPublic)
        .Attribute(Runtime::New<FieldLengthAttribute>(kText2Length));
}
