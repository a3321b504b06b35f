// NuvraEngine.WWW: a script's handle on one engine web request, started by the constructor and
// polled from script code (yield it from a coroutine to wait until it is done). The eight engine
// members are internal calls; after `Dispose` (cancels and releases) every one of them raises
// NullReferenceException "WWW class has already been disposed.". `responseHeaders` and `text`
// raise NuvraException until the request is done; every read builds a new result. The statics
// flatten request headers, parse the response-header text and escape URLs. Main thread (the
// finalizer releases without cancelling).
#pragma once

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/Object.h"

#include <cstdint>

namespace System
{
class String;
template <class T>
class ArrayOf;
namespace Collections::Generic
{
template <class K, class V>
class Dictionary;
}
namespace Text
{
class Encoding;
}
} // namespace System

namespace NuvraEngine
{
class AssetBundle;
class WebForm;

class WWW : public System::Object
{
public:
    using HeaderDictionary = System::Collections::Generic::Dictionary<System::String*, System::String*>;
    using ByteArray = System::ArrayOf<uint8_t>;

    // A GET request.
    explicit WWW(System::String* url);
    // The form's body and headers (headers read first); a null form raises NullReferenceException.
    WWW(System::String* url, WebForm* form);
    WWW(System::String* url, ByteArray* postData);
    WWW(System::String* url, ByteArray* postData, HeaderDictionary* headers);
    // Already flattened headers (name, value, name, value ...).
    WWW(System::String* url, ByteArray* postData, System::ArrayOf<System::String*>* headers);
    void Dispose() { DestroyWWW(true); }
    void Finalize() override;

    void InitWWW(System::String* url, ByteArray* postData, System::ArrayOf<System::String*>* headers);
    void DestroyWWW(bool cancel);
    System::String* get_responseHeadersString();
    // Empty before the request is done, a copy of the data after; null for a cached request.
    ByteArray* get_bytes();
    System::String* get_error();
    bool get_isDone();
    AssetBundle* get_assetBundle();
    // The downloaded image as a new texture on every call.
    System::Object* GetTexture(bool markNonReadable);
    System::Object* get_texture() { return GetTexture(false); }
    HeaderDictionary* get_responseHeaders();
    // The body decoded with the response's charset (UTF-8 when none or unknown).
    System::String* get_text();

    // EscapeURL(s, UTF-8); null for null, "" for "", null for a null encoding.
    static System::String* EscapeURL(System::String* s);
    static System::String* EscapeURL(System::String* s, System::Text::Encoding* encoding);
    static System::Text::Encoding* get_DefaultEncoding();
    // Null for null; name then value of each entry in enumeration order.
    static System::ArrayOf<System::String*>* FlattenHeaders(HeaderDictionary* headers);
    // The status line (first line starting with "HTTP/") under "STATUS"; every "Name: value"
    // line under the upper-cased name, later ones replacing earlier ones; lines without ": "
    // skipped. ArgumentException for null.
    static HeaderDictionary* ParseResponseHeaders(System::String* text);
    System::Text::Encoding* ResponseTextEncoding();

    static void RegisterClass(Runtime::ClassBuilder<WWW>& builder);

    void* m_Ptr = nullptr;
};
} // namespace NuvraEngine
