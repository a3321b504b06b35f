#include "platform/runtime/System/Text/Encoding.h"

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/GCHandle.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/System/Text/UTF8Encoding.h"
#include "platform/runtime/Throw.h"

#include <atomic>
#include <cctype>
#include <string>

namespace System::Text
{
namespace
{
struct EncodingName
{
    const char* name;
    int32_t codePage;
};

constexpr EncodingName kEncodingNames[] = {
    {"us-ascii", Encoding::kCodePageASCII},
    {"ascii", Encoding::kCodePageASCII},
    {"us", Encoding::kCodePageASCII},
    {"ansi_x3.4-1968", Encoding::kCodePageASCII},
    {"ansi_x3.4-1986", Encoding::kCodePageASCII},
    {"cp367", Encoding::kCodePageASCII},
    {"csascii", Encoding::kCodePageASCII},
    {"ibm367", Encoding::kCodePageASCII},
    {"iso-ir-6", Encoding::kCodePageASCII},
    {"iso646-us", Encoding::kCodePageASCII},
    {"iso_646.irv:1991", Encoding::kCodePageASCII},
    {"utf-8", Encoding::kCodePageUTF8},
    {"utf8", Encoding::kCodePageUTF8},
    {"unicode-1-1-utf-8", Encoding::kCodePageUTF8},
    {"unicode-2-0-utf-8", Encoding::kCodePageUTF8},
    {"x-unicode20utf8", Encoding::kCodePageUTF8},
};

std::atomic<Encoding*> gAsciiEncoding{nullptr};
std::atomic<Encoding*> gUtf8Encoding{nullptr};

bool IsHighSurrogateUnit(char16_t unit)
{
    return unit >= 0xD800 && unit <= 0xDBFF;
}
bool IsLowSurrogateUnit(char16_t unit)
{
    return unit >= 0xDC00 && unit <= 0xDFFF;
}
} // namespace

Encoding* Encoding::Shared(int32_t codePage)
{
    std::atomic<Encoding*>& slot = codePage == kCodePageASCII ? gAsciiEncoding : gUtf8Encoding;
    Encoding* encoding = slot.load(std::memory_order_acquire);
    if (encoding != nullptr)
        return encoding;
    Encoding* created = Runtime::New<Encoding>();
    created->m_CodePage = codePage;
    Runtime::GCHandle::New(created);
    if (slot.compare_exchange_strong(encoding, created, std::memory_order_acq_rel))
        return created;
    return encoding;
}

Encoding* Encoding::get_ASCII()
{
    return Shared(kCodePageASCII);
}

Encoding* Encoding::get_UTF8()
{
    return Shared(kCodePageUTF8);
}

Encoding* Encoding::GetEncoding(String* name)
{
    if (name == nullptr)
        Runtime::ThrowArgumentNull("name");
    std::string lower = name->ToUtf8();
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const EncodingName& entry : kEncodingNames)
    {
        if (lower == entry.name)
            return Shared(entry.codePage);
    }
    const std::string message = "'" + name->ToUtf8() + "' is not a supported encoding name.";
    Runtime::ThrowArgument(message.c_str(), "name");
}

String* Encoding::get_WebName()
{
    return String::NewUtf8(m_CodePage == kCodePageASCII ? "us-ascii" : "utf-8");
}

ArrayOf<uint8_t>* Encoding::GetBytes(String* text)
{
    if (text == nullptr)
        Runtime::ThrowArgumentNull("s");
    const char16_t* units = text->GetChars();
    const int32_t length = text->GetLength();
    if (m_CodePage == kCodePageUTF8)
    {
        auto* bytes = ArrayOf<uint8_t>::New(UTF8Encoding::GetByteCount(units, length));
        UTF8Encoding::GetBytes(units, length, bytes->Data());
        return bytes;
    }
    std::string out;
    out.reserve(static_cast<size_t>(length));
    for (int32_t i = 0; i < length; ++i)
    {
        const char16_t unit = units[i];
        if (unit < 0x80)
            out.push_back(static_cast<char>(unit));
        else
        {
            if (IsHighSurrogateUnit(unit) && i + 1 < length && IsLowSurrogateUnit(units[i + 1]))
                ++i;
            out.push_back('?');
        }
    }
    auto* bytes = ArrayOf<uint8_t>::New(static_cast<int32_t>(out.size()));
    for (size_t i = 0; i < out.size(); ++i)
        bytes->Data()[i] = static_cast<uint8_t>(out[i]);
    return bytes;
}

String* Encoding::GetString(ArrayOf<uint8_t>* bytes)
{
    if (bytes == nullptr)
        Runtime::ThrowArgumentNull("bytes");
    return GetString(bytes->Data(), bytes->GetLength());
}

String* Encoding::GetString(const uint8_t* bytes, int32_t count)
{
    if (count <= 0)
        return String::GetEmpty();
    if (m_CodePage == kCodePageUTF8)
    {
        std::u16string units(static_cast<size_t>(UTF8Encoding::GetMaxCharCount(count)), u'\0');
        const int32_t written = UTF8Encoding::GetChars(bytes, count, units.data());
        return String::NewUtf16(units.data(), written);
    }
    String* text = String::NewUninitialized(count);
    char16_t* units = text->GetCharsForInit();
    for (int32_t i = 0; i < count; ++i)
        units[i] = bytes[i] < 0x80 ? static_cast<char16_t>(bytes[i]) : u'?';
    return text;
}

bool Encoding::Equals(Object* other)
{
    return other != nullptr && other->GetClass() == GetClass() &&
           static_cast<Encoding*>(other)->m_CodePage == m_CodePage;
}

void Encoding::RegisterClass(Runtime::ClassBuilder<Encoding>& builder)
{
    builder.Field("codePage", &Encoding::m_CodePage);
}
} // namespace System::Text
