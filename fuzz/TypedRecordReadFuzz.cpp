// The codec's typed record read over arbitrary bytes: a count byte, then that many records read
// into one reused variable (as message handlers read lists) and kept, then one class record read
// in place. Every read answers true and keeps the cursor within the bytes; every kept record has
// arrays of its fixed counts that no other kept record shares; writing a kept record gives
// exactly its wire size, and reading those bytes back and writing again gives the same bytes.
// A crash, a sanitizer report or a broken invariant is a finding.
#include "game/net/FieldLengthAttribute.h"
#include "game/net/GameNetClasses.h"
#include "game/net/PacketCodec.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ManagedRuntime.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ClassLibrary.h"
#include "platform/runtime/System/String.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace
{
struct TypedFuzzInner
{
    uint16_t id;
    uint8_t level;

    static void RegisterClass(Runtime::ClassBuilder<TypedFuzzInner>& builder)
    {
        builder.Field("id", &TypedFuzzInner::id, Runtime::kFieldPublic);
        builder.Field("level", &TypedFuzzInner::level, Runtime::kFieldPublic);
    }
};

struct TypedFuzzRecord
{
    uint8_t kind;
    int16_t delta;
    int32_t amount;
    System::String* name;
    System::ArrayOf<int32_t>* values;
    TypedFuzzInner inner;
    System::ArrayOf<TypedFuzzInner>* inners;

    static constexpr int32_t kWireSize = 1 + 2 + 4 + 8 + 12 + 3 + 6;

    static void RegisterClass(Runtime::ClassBuilder<TypedFuzzRecord>& builder)
    {
        builder.Field("kind", &TypedFuzzRecord::kind, Runtime::kFieldPublic);
        builder.Field("delta", &TypedFuzzRecord::delta, Runtime::kFieldPublic);
        builder.Field("amount", &TypedFuzzRecord::amount, Runtime::kFieldPublic);
        builder.Field("name", &TypedFuzzRecord::name, Runtime::kFieldPublic).Attribute(Runtime::New<FieldLengthAttribute>(4));
        builder.Field("values", &TypedFuzzRecord::values, Runtime::kFieldPublic)
            .Attribute(Runtime::New<FieldLengthAttribute>(3));
        builder.Field("inner", &TypedFuzzRecord::inner, Runtime::kFieldPublic);
        builder.Field("inners", &TypedFuzzRecord::inners, Runtime::kFieldPublic)
            .Attribute(Runtime::New<FieldLengthAttribute>(2));
    }
};

class TypedFuzzObject final : public System::Object
{
public:
    uint32_t id = 0;
    System::String* label = nullptr;

    static void RegisterClass(Runtime::ClassBuilder<TypedFuzzObject>& builder)
    {
        builder.Field("id", &TypedFuzzObject::id, Runtime::kFieldPublic);
        builder.Field("label", &TypedFuzzObject::label, Runtime::kFieldPublic).Attribute(Runtime::New<FieldLengthAttribute>(2));
    }
};

bool InitializeTypedRecordFuzz()
{
    if (!Runtime::ManagedRuntime::Initialize("Fuzz Domain"))
        std::abort();
    System::RegisterClassLibrary();
    RegisterGameNetClasses();
    Runtime::Image* image = Runtime::MetadataRegistry::CreateImage("NetFuzz.dll");
    Runtime::RegisterValueType<TypedFuzzInner>(image, "Fuzz", "TypedFuzzInner");
    Runtime::RegisterValueType<TypedFuzzRecord>(image, "Fuzz", "TypedFuzzRecord");
    Runtime::RegisterClass<TypedFuzzObject>(image, "Fuzz", "TypedFuzzObject");
    PacketCodec::Init();
    return true;
}

std::vector<uint8_t> WrittenBytes(const TypedFuzzRecord& record)
{
    PacketReader& body = PacketCodec::GetBody();
    body.length = 0;
    PacketCodec::WriteObject(record);
    if (body.length != TypedFuzzRecord::kWireSize)
        std::abort();
    return std::vector<uint8_t>(body.data->Data(), body.data->Data() + body.length);
}

void CheckCursor(const PacketReader& reader)
{
    if (reader.position < 0 || reader.position > reader.length)
        std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool s_Initialized = InitializeTypedRecordFuzz();
    (void)s_Initialized;
    auto* bytes = System::ArrayOf<uint8_t>::New(static_cast<int32_t>(size));
    if (size > 0)
        std::memcpy(bytes->Data(), data, size);
    PacketReader reader{0, static_cast<int32_t>(size), bytes};
    const uint8_t count = PacketCodec::ReadByte(reader);
    // Kept in a managed array: the collector sees the texts and arrays the records hold.
    auto* kept = System::ArrayOf<TypedFuzzRecord>::New(count);
    TypedFuzzRecord scratch{};
    scratch.name = System::String::GetEmpty();
    for (uint8_t i = 0; i < count; ++i)
    {
        if (!PacketCodec::ReadObject(reader, scratch))
            std::abort();
        CheckCursor(reader);
        if (scratch.values == nullptr || scratch.values->GetLength() != 3 || scratch.inners == nullptr ||
            scratch.inners->GetLength() != 2 || scratch.name == nullptr)
            std::abort();
        for (uint8_t earlier = 0; earlier < i; ++earlier)
        {
            if (kept->Data()[earlier].values == scratch.values || kept->Data()[earlier].inners == scratch.inners)
                std::abort();
        }
        kept->Data()[i] = scratch;
    }
    TypedFuzzObject* object = Runtime::New<TypedFuzzObject>();
    TypedFuzzObject* variable = object;
    if (!PacketCodec::ReadObject(reader, variable) || variable != object)
        std::abort();
    CheckCursor(reader);

    for (uint8_t i = 0; i < count; ++i)
    {
        const TypedFuzzRecord& record = kept->Data()[i];
        const std::vector<uint8_t> first = WrittenBytes(record);
        auto* again = System::ArrayOf<uint8_t>::New(TypedFuzzRecord::kWireSize);
        std::memcpy(again->Data(), first.data(), first.size());
        PacketReader second{0, TypedFuzzRecord::kWireSize, again};
        TypedFuzzRecord copy{};
        copy.name = System::String::GetEmpty();
        PacketCodec::ReadObject(second, copy);
        if (second.position != TypedFuzzRecord::kWireSize || WrittenBytes(copy) != first)
            std::abort();
    }
    return 0;
}
