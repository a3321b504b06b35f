/*
 * Starts one engine web request through internal calls and turns its raw response into headers and
 * text. The five constructors all end in InitWWW, and request headers held in a dictionary are
 * flattened to a name/value array on the way. For the response, get_text takes a charset from
 * ResponseTextEncoding, which reads get_responseHeaders, which parses the string the engine
 * returns; the body bytes are then decoded with it. Nothing is cached here, so a second read
 * repeats the whole path, and both readers first require get_isDone.
 */
#include "engine/scripting/api/web/WWW.h"

#include "engine/scripting/api/core/Debug.h"
#include "engine/scripting/api/core/InternalCall.h"
#include "engine/scripting/api/core/NuvraException.h"
#include "engine/scripting/api/web/WebEscaper.h"
#include "engine/scripting/api/web/WebForm.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/Dictionary.h"
#include "platform/runtime/System/Exception.h"
#include "platform/runtime/System/IO/TextReader.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/System/Text/Encoding.h"
#include "platform/runtime/Throw.h"

#include <string>

namespace NuvraEngine
{
namespace
{
using HeaderArray = System::ArrayOf<System::String*>;

InternalCall<void(WWW*, System::String*, WWW::ByteArray*, HeaderArray*)> s_WWWInit{
    "NuvraEngine.WWW::InitWWW(System.String,System.Byte[],System.String[])"};
// Booleans cross this boundary as int32_t; DestroyWWW, GetTexture and get_isDone convert to and
// from 0 and 1.
InternalCall<void(WWW*, int32_t)> s_WWWDestroy{"NuvraEngine.WWW::DestroyWWW(System.Boolean)"};
InternalCall<System::String*(WWW*)> s_WWWHeaders{"NuvraEngine.WWW::get_responseHeadersString()"};
InternalCall<WWW::ByteArray*(WWW*)> s_WWWBytes{"NuvraEngine.WWW::get_bytes()"};
InternalCall<System::String*(WWW*)> s_WWWError{"NuvraEngine.WWW::get_error()"};
InternalCall<int32_t(WWW*)> s_WWWIsDone{"NuvraEngine.WWW::get_isDone()"};
InternalCall<AssetBundle*(WWW*)> s_WWWAssetBundle{"NuvraEngine.WWW::get_assetBundle()"};
InternalCall<System::Object*(WWW*, int32_t)> s_WWWGetTexture{"NuvraEngine.WWW::GetTexture(System.Boolean)"};

constexpr char16_t kStatusLinePrefix[] = u"HTTP/";
constexpr char16_t kHeaderSeparator[] = u": ";

// The length is passed explicitly, so the text does not depend on a terminator.
System::String* Units(const std::u16string& text)
{
    return System::String::NewUtf16(text.data(), static_cast<int32_t>(text.size()));
}

std::u16string UnitsOf(System::String* text)
{
    return std::u16string(text->GetChars(), static_cast<size_t>(text->GetLength()));
}

bool IsHeaderWhiteSpace(char16_t unit)
{
    return unit == u' ' || unit == u'\t' || unit == u'\r' || unit == u'\n' || unit == u'\v' || unit == u'\f' ||
           unit == 0x85 || unit == 0xA0;
}

// The end > begin test stops the second loop when everything was dropped, so text made up of
// dropped units gives an empty string and end cannot wrap below zero.
std::u16string TrimUnits(const std::u16string& text, bool (*drop)(char16_t))
{
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && drop(text[begin]))
        ++begin;
    while (end > begin && drop(text[end - 1]))
        --end;
    return text.substr(begin, end - begin);
}

// Non-ASCII units pass unchanged, so the result does not depend on a locale.
char16_t UpperAscii(char16_t unit)
{
    return unit >= u'a' && unit <= u'z' ? static_cast<char16_t>(unit - 32) : unit;
}

// The first position of needle in text ignoring ASCII case, or npos.
size_t FindIgnoringCase(const std::u16string& text, const std::u16string& needle)
{
    if (needle.size() > text.size())
        return std::u16string::npos;
    // The bound is written as a sum because the sizes are unsigned and a subtraction could wrap.
    for (size_t i = 0; i + needle.size() <= text.size(); ++i)
    {
        size_t j = 0;
        while (j < needle.size() && UpperAscii(text[i + j]) == UpperAscii(needle[j]))
            ++j;
        if (j == needle.size())
            return i;
    }
    return std::u16string::npos;
}

// The callers have no return after this call and rely on it to leave by exception.
void ThrowNotDone(const char* message)
{
    Runtime::Throw(Runtime::New<NuvraException>(System::String::NewUtf8(message)));
}
} // namespace

WWW::WWW(System::String* url)
{
    InitWWW(url, nullptr, nullptr);
}

WWW::WWW(System::String* url, WebForm* form)
{
    if (form == nullptr)
        Runtime::ThrowNullReference();
    // A statement of its own fixes the order: as two arguments of one call, headers and body could
    // be evaluated either way round.
    HeaderArray* headers = FlattenHeaders(form->get_headers());
    InitWWW(url, form->get_body(), headers);
}

WWW::WWW(System::String* url, ByteArray* postData)
{
    InitWWW(url, postData, nullptr);
}

WWW::WWW(System::String* url, ByteArray* postData, HeaderDictionary* headers)
{
    // A null dictionary flattens to null, which is the same request as the constructor without
    // headers.
    InitWWW(url, postData, FlattenHeaders(headers));
}

WWW::WWW(System::String* url, ByteArray* postData, HeaderArray* headers)
{
    InitWWW(url, postData, headers);
}

void WWW::Finalize()
{
    // Works as a try/finally: the base finalizer runs on both paths, and a failure of the release
    // is rethrown after it.
    try
    {
        DestroyWWW(false);
    }
    catch (System::Exception*)
    {
        System::Object::Finalize();
        throw;
    }
    System::Object::Finalize();
}

void WWW::InitWWW(System::String* url, ByteArray* postData, HeaderArray* headers)
{
    s_WWWInit(this, url, postData, headers);
}

void WWW::DestroyWWW(bool cancel)
{
    s_WWWDestroy(this, cancel ? 1 : 0);
}

System::String* WWW::get_responseHeadersString()
{
    return s_WWWHeaders(this);
}

WWW::ByteArray* WWW::get_bytes()
{
    return s_WWWBytes(this);
}

System::String* WWW::get_error()
{
    return s_WWWError(this);
}

bool WWW::get_isDone()
{
    return s_WWWIsDone(this) != 0;
}

AssetBundle* WWW::get_assetBundle()
{
    return s_WWWAssetBundle(this);
}

System::Object* WWW::GetTexture(bool markNonReadable)
{
    return s_WWWGetTexture(this, markNonReadable ? 1 : 0);
}

WWW::HeaderDictionary* WWW::get_responseHeaders()
{
    if (!get_isDone())
        ThrowNotDone("WWW is not ready downloading yet");
    return ParseResponseHeaders(get_responseHeadersString());
}

System::String* WWW::get_text()
{
    // Tested here as well as in get_responseHeaders so that a text read reports its own message.
    if (!get_isDone())
        ThrowNotDone("WWW is not finished downloading yet");
    // The charset is settled before the body is fetched, so an exception from header parsing
    // leaves the body unread.
    System::Text::Encoding* encoding = ResponseTextEncoding();
    ByteArray* body = get_bytes();
    if (body == nullptr)
        Runtime::ThrowNullReference();
    return encoding->GetString(body);
}

System::String* WWW::EscapeURL(System::String* s)
{
    return EscapeURL(s, System::Text::Encoding::get_UTF8());
}

System::String* WWW::EscapeURL(System::String* s, System::Text::Encoding* encoding)
{
    if (s == nullptr)
        return nullptr;
    // Tested before the encoding, so an empty string with a null encoding gives an empty string,
    // not null.
    if (s->GetLength() == 0)
        return System::String::GetEmpty();
    if (encoding == nullptr)
        return nullptr;
    return WebEscaper::UrlEncode(s, encoding);
}

System::Text::Encoding* WWW::get_DefaultEncoding()
{
    // get_text does not use this; its fallback is UTF-8.
    return System::Text::Encoding::get_ASCII();
}

HeaderArray* WWW::FlattenHeaders(HeaderDictionary* headers)
{
    if (headers == nullptr)
        return nullptr;
    // Two slots per entry: three headers give six elements, with names at even and values at odd
    // indices. An empty dictionary gives an empty array, not null.
    HeaderArray* flat = HeaderArray::New(headers->GetCount() * 2);
    int32_t index = 0;
    for (const auto& entry : *headers)
    {
        flat->At(index++) = Runtime::Ref<System::String>(entry.key)->ToString();
        flat->At(index++) = Runtime::Ref<System::String>(entry.value)->ToString();
    }
    return flat;
}

WWW::HeaderDictionary* WWW::ParseResponseHeaders(System::String* text)
{
    if (text == nullptr)
        Runtime::ThrowArgument("The response header text is null.", "text");
    auto* headers = Runtime::New<HeaderDictionary>();
    auto* reader = Runtime::New<System::IO::StringReader>(text);
    bool first = true;
    for (System::String* line = reader->ReadLine(); line != nullptr; line = reader->ReadLine())
    {
        const std::u16string units = UnitsOf(line);
        // Only the first line can be the status line. If it lacks the prefix it goes on to be
        // parsed as an ordinary header.
        if (first)
        {
            first = false;
            if (units.rfind(kStatusLinePrefix, 0) == 0)
            {
                headers->Set(System::String::NewUtf8("STATUS"), line);
                continue;
            }
        }
        // The first separator splits the line, so a value may itself contain ": ". For
        // "Content-Type: text/html" it is at 12: the name is the first 12 units and the value
        // starts at 14.
        const size_t separator = units.find(kHeaderSeparator);
        if (separator == std::u16string::npos)
            continue;
        std::u16string name = units.substr(0, separator);
        // Upper-casing makes lookups independent of the server's spelling; ResponseTextEncoding
        // depends on it when it asks for "CONTENT-TYPE".
        for (char16_t& unit : name)
            unit = UpperAscii(unit);
        headers->Set(Units(name), Units(units.substr(separator + 2)));
    }
    return headers;
}

System::Text::Encoding* WWW::ResponseTextEncoding()
{
    HeaderDictionary* headers = get_responseHeaders();
    System::Text::Encoding* utf8 = System::Text::Encoding::get_UTF8();
    System::String* contentType = nullptr;
    if (!headers->TryGetValue(System::String::NewUtf8("CONTENT-TYPE"), contentType) || contentType == nullptr)
        return utf8;
    const std::u16string value = UnitsOf(contentType);
    // For "text/html; charset=ISO-8859-1" this gives 11, the '=' is found at 18 and the name is
    // taken from 19 on.
    const size_t charset = FindIgnoringCase(value, u"charset");
    if (charset == std::u16string::npos)
        return utf8;
    const size_t equals = value.find(u'=', charset);
    if (equals == std::u16string::npos)
        return utf8;
    // White space is trimmed on both sides of the quote trim because it can stand outside or
    // inside the quotes.
    std::u16string name = TrimUnits(value.substr(equals + 1), &IsHeaderWhiteSpace);
    name = TrimUnits(name, [](char16_t unit) { return unit == u'\'' || unit == u'"'; });
    name = TrimUnits(name, &IsHeaderWhiteSpace);
    // Cuts off a following parameter: "utf-8; x=1" becomes "utf-8".
    const size_t semicolon = name.find(u';');
    if (semicolon != std::u16string::npos)
        name = name.substr(0, semicolon);
    // An encoding name the runtime refuses is logged and replaced by UTF-8, so a bad charset from
    // the server does not make get_text fail.
    try
    {
        return System::Text::Encoding::GetEncoding(Units(name));
    }
    catch (System::Exception*)
    {
        const std::string message = "Unsupported encoding: '" + System::String::ToUtf8(Units(name)) + "'";
        Debug::Log(System::String::NewUtf8(message.c_str()));
        return utf8;
    }
}

void WWW::RegisterClass(Runtime::ClassBuilder<WWW>& builder)
{
    builder.Field("m_Ptr", &WWW::m_Ptr, Runtime::kFieldAssembly);
}
} // namespace NuvraEngine
