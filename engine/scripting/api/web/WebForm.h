// NuvraEngine.WebForm: the body and content-type header of a POST form. Fields only give the
// URL-encoded form ("name=value" pairs joined by '&', names and values escaped); the first
// binary part makes the whole form multipart/form-data with a 40-character boundary of letters
// and digits drawn from the engine's random generator (so `Random.seed` fixes it). A multipart
// body starts with a line break before the first delimiter; names and file names that are not
// 7-bit clean become RFC 2047 words. The form only grows; body and headers are rebuilt on every
// read. Main thread.
#pragma once

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/Collections/Generic/List.h"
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
class WebForm final : public System::Object
{
public:
    using ByteArray = System::ArrayOf<uint8_t>;
    using HeaderDictionary = System::Collections::Generic::Dictionary<System::String*, System::String*>;

    WebForm();
    void AddField(System::String* fieldName, System::String* value);
    // A null encoding raises NullReferenceException, a null value ArgumentNullException; the
    // form is unchanged then.
    void AddField(System::String* fieldName, System::String* value, System::Text::Encoding* encoding);
    void AddBinaryData(System::String* fieldName, ByteArray* contents, System::String* fileName = nullptr,
                       System::String* mimeType = nullptr);
    HeaderDictionary* get_headers();
    ByteArray* get_body();
    ByteArray* get_boundary() const { return m_Boundary; }
    bool get_containsFiles() const { return m_ContainsFiles; }
    static void RegisterClass(Runtime::ClassBuilder<WebForm>& builder);

private:
    using ByteList = System::Collections::Generic::List<ByteArray*>;
    using TextList = System::Collections::Generic::List<System::String*>;

    ByteList* m_FormData = nullptr;
    TextList* m_FieldNames = nullptr;
    TextList* m_FileNames = nullptr;
    TextList* m_Types = nullptr;
    ByteArray* m_Boundary = nullptr;
    bool m_ContainsFiles = false;
};
} // namespace NuvraEngine
