// JsonUniqueId: an immutable 16-byte identifier that readers, writers and the token tree treat
// as a primitive value. Its text is the 16 bytes in array order as two lower-case hexadecimal
// digits each, grouped 4-2-2-2-6 by dashes (so it does not repeat the GUID text it may come
// from); its hash folds the bytes (h * 31 ^ byte); equality compares the bytes.
#pragma once

#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Object.h"

#include <cstdint>

namespace System
{
struct Guid;
}

namespace Json
{
class JsonUniqueId final : public System::Object
{
public:
    // 16 zero bytes.
    JsonUniqueId();
    explicit JsonUniqueId(const System::Guid& guid);
    // The text parsed as a GUID; FormatException for anything else.
    explicit JsonUniqueId(System::String* text);

    static JsonUniqueId* CreateNew();

    System::ArrayOf<uint8_t>* GetBytes() const { return m_Bytes; }
    System::String* ToString() override;
    System::String* GetText() { return ToString(); }
    int32_t GetHashCode() override;
    bool Equals(System::Object* other) override;

private:
    System::ArrayOf<uint8_t>* m_Bytes;
};
} // namespace Json
