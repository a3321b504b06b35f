/*
 * Holds the identifier as the 16 bytes that a GUID's ToByteArray yields, whether they start from a
 * GUID, parsed text or a new GUID. Text, hash and equality all work on that one array in index
 * order, so equal ids also hash alike.
 */
#include "game/lib/json/JsonUniqueId.h"

#include "game/lib/json/TextKit.h"
#include "platform/runtime/Boxing.h"
#include "platform/runtime/Cast.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Guid.h"
#include "platform/runtime/System/Number.h"
#include "platform/runtime/System/String.h"

#include <cstring>

namespace Json
{
namespace
{
// The per-byte format and the composite format of the text form.
const char kUniqueIdByteFormat[] = "x2";
const char kUniqueIdTextFormat[] = "{0}{1}{2}{3}-{4}{5}-{6}{7}-{8}{9}-{10}{11}{12}{13}{14}{15}";

// ToByteArray stores the first three GUID groups low byte first, so
// 00112233-4455-6677-8899-aabbccddeeff prints from ToString as
// 33221100-5544-7766-8899-aabbccddeeff.
System::ArrayOf<uint8_t>* BytesOfGuid(const System::Guid& guid)
{
    return guid.ToByteArray();
}
} // namespace

JsonUniqueId::JsonUniqueId() : m_Bytes(System::ArrayOf<uint8_t>::New(16)) {}

JsonUniqueId::JsonUniqueId(const System::Guid& guid) : m_Bytes(BytesOfGuid(guid)) {}

JsonUniqueId::JsonUniqueId(System::String* text) : m_Bytes(BytesOfGuid(System::Guid::Parse(text))) {}

JsonUniqueId* JsonUniqueId::CreateNew()
{
    return Runtime::New<JsonUniqueId>(System::Guid::NewGuid());
}

System::String* JsonUniqueId::ToString()
{
    System::ArrayOf<System::Object*>* args = System::ArrayOf<System::Object*>::New(16);
    for (int32_t i = 0; i < 16; ++i)
        (*args)[i] = System::String::NewUtf8(System::Number::FormatInt32((*m_Bytes)[i], kUniqueIdByteFormat).c_str());
    return TextKit::FormatText(System::String::NewUtf8(kUniqueIdTextFormat), nullptr, args);
}

int32_t JsonUniqueId::GetHashCode()
{
    // Unsigned, so the multiplication wraps instead of overflowing a signed integer. Leading bytes
    // 1 and 2 give 1, then 31 ^ 2 = 29.
    uint32_t hash = 0;
    for (int32_t i = 0; i < 16; ++i)
        hash = (hash * 31u) ^ (*m_Bytes)[i];
    return static_cast<int32_t>(hash);
}

bool JsonUniqueId::Equals(System::Object* other)
{
    JsonUniqueId* id = Runtime::As<JsonUniqueId>(other);
    if (id == nullptr)
        return false;
    return std::memcmp(m_Bytes->Data(), id->m_Bytes->Data(), 16) == 0;
}
} // namespace Json
