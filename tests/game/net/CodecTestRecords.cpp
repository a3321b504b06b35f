/*
 * Describes the codec tests' record structs to the runtime's metadata, giving each field its name,
 * its member and, where the length is fixed by the record, a length attribute. The RegisterClass
 * methods list the fields in the order in which the structs declare them. RegisterCodecTestRecords
 * is the entry point: it registers the game's network classes first, then puts the enumeration and
 * the records into one test image. Call it before a test uses the record types.
 */
#include "tests/game/net/CodecTestRecords.h"

#include "game/net/FieldLengthAttribute.h"
#include "game/net/GameNetClasses.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Attribute.h"
#include "platform/runtime/System/String.h"

const int32_t CodecTestRecord::kVersion = 3;

void CodecInnerRecord::RegisterClass(Runtime::ClassBuilder<CodecInnerRecord>& builder)
{
    // On the wire this record takes 2 + 1 = 3 bytes, without the padding that the struct may have
    // in memory.
    builder.Field("id", &CodecInnerRecord::id, Runtime::kFieldPublic);
    builder.Field("level", &CodecInnerRecord::level, Runtime::kFieldPublic);
}

void CodecTestRecord::RegisterClass(Runtime::ClassBuilder<CodecTestRecord>& builder)
{
    // The literal flag marks a constant and not record data; kWireSize has no term for it.
    builder.StaticField("kVersion", &CodecTestRecord::kVersion, Runtime::kFieldPublic | Runtime::kFieldLiteral);
    builder.Field("flag", &CodecTestRecord::flag, Runtime::kFieldPublic);
    builder.Field("sbyte", &CodecTestRecord::sbyte, Runtime::kFieldPublic);
    builder.Field("byte", &CodecTestRecord::byte, Runtime::kFieldPublic);
    builder.Field("i16", &CodecTestRecord::i16, Runtime::kFieldPublic);
    builder.Field("u16", &CodecTestRecord::u16, Runtime::kFieldPublic);
    builder.Field("i32", &CodecTestRecord::i32, Runtime::kFieldPublic);
    builder.Field("u32", &CodecTestRecord::u32, Runtime::kFieldPublic);
    builder.Field("u64", &CodecTestRecord::u64, Runtime::kFieldPublic);
    builder.Field("single", &CodecTestRecord::single, Runtime::kFieldPublic);
    builder.Field("real", &CodecTestRecord::real, Runtime::kFieldPublic);
    builder.Field("kind", &CodecTestRecord::kind, Runtime::kFieldPublic);
    // Four characters count as 8 bytes in kWireSize, two for each character.
    builder.Field("name", &CodecTestRecord::name, Runtime::kFieldPublic).Attribute(Runtime::New<FieldLengthAttribute>(4));
    // Five 32-bit values give the 20 bytes in kWireSize.
    builder.Field("values", &CodecTestRecord::values, Runtime::kFieldPublic)
        .Attribute(Runtime::New<FieldLengthAttribute>(5));
    builder.Field("inner", &CodecTestRecord::inner, Runtime::kFieldPublic);
    // Two nested records of 3 bytes each give 6.
    builder.Field("inners", &CodecTestRecord::inners, Runtime::kFieldPublic)
        .Attribute(Runtime::New<FieldLengthAttribute>(2));
    builder.Field("when", &CodecTestRecord::when, Runtime::kFieldPublic);
}

void CodecBadRecord::RegisterClass(Runtime::ClassBuilder<CodecBadRecord>& builder)
{
    // The order of the attributes is the point of this record: the length attribute comes second,
    // so a reader that looks at the first one alone does not find it.
    builder.Field("name", &CodecBadRecord::name, Runtime::kFieldPublic)
        .Attribute(Runtime::New<System::Attribute>())
        .Attribute(Runtime::New<FieldLengthAttribute>(4));
}

void RegisterCodecTestRecords()
{
    RegisterGameNetClasses();
    Runtime::Image* image = Runtime::MetadataRegistry::CreateImage("NetTests.dll");
    // The enumeration and the nested record are registered before CodecTestRecord, which has
    // fields of both types.
    Runtime::RegisterEnum<CodecTestKind>(image, "Tests", "CodecTestKind",
                                         {{"None", CodecTestKind::None}, {"Seven", CodecTestKind::Seven}});
    Runtime::RegisterValueType<CodecInnerRecord>(image, "Tests", "CodecInnerRecord");
    Runtime::RegisterValueType<CodecTestRecord>(image, "Tests", "CodecTestRecord");
    Runtime::RegisterValueType<CodecBadRecord>(image, "Tests", "CodecBadRecord");
}
