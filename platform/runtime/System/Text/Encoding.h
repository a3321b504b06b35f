// System::Text::Encoding ("System.Text.Encoding"): the class library's text encodings as far as
// the engine uses them: 7-bit ASCII (code page 20127; a character outside ASCII, a surrogate
// pair counting as one, becomes '?', and so does a byte above 0x7F when decoding) and UTF-8
// (code page 65001, the rules of UTF8Encoding). GetEncoding looks an encoding up by one of its
// registered names, ignoring ASCII case; an unknown name raises ArgumentException, a null one
// ArgumentNullException. The two instances are shared; any thread.
#pragma once

#include "platform/runtime/System/Object.h"

#include <cstdint>

namespace System
{
class String;
template <class T>
class ArrayOf;
} // namespace System

namespace System::Text
{
class Encoding final : public Object
{
public:
    static constexpr int32_t kCodePageASCII = 20127;
    static constexpr int32_t kCodePageUTF8 = 65001;

    static Encoding* get_ASCII();
    static Encoding* get_UTF8();
    static Encoding* GetEncoding(String* name);

    int32_t get_CodePage() const { return m_CodePage; }
    // The registered names: "us-ascii" / "utf-8" (web and header names alike).
    String* get_WebName();
    String* get_HeaderName() { return get_WebName(); }
    // ArgumentNullException for null.
    ArrayOf<uint8_t>* GetBytes(String* text);
    String* GetString(ArrayOf<uint8_t>* bytes);
    String* GetString(const uint8_t* bytes, int32_t count);

    bool Equals(Object* other) override;
    int32_t GetHashCode() override { return m_CodePage; }
    static void RegisterClass(Runtime::ClassBuilder<Encoding>& builder);

private:
    static Encoding* Shared(int32_t codePage);
    int32_t m_CodePage = 0;
};
} // namespace System::Text
