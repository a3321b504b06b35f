/*
 * Collects form parts and serialises them as a POST body with the matching content type. A part is
 * one index across four parallel lists (name, file name, data, type), so the lists must grow
 * together. m_ContainsFiles chooses the format in both get_headers and get_body, and the boundary
 * drawn in the constructor links the two. Read both with no AddBinaryData call in between, or the
 * header may describe another format than the body.
 */
#include "engine/scripting/api/web/WebForm.h"

#include "engine/scripting/api/core/Random.h"
#include "engine/scripting/api/web/WebEscaper.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Collections/Generic/Dictionary.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/System/Text/Encoding.h"
#include "platform/runtime/Throw.h"

#include <cstring>
#include <string>

namespace NuvraEngine
{
namespace
{
constexpr int32_t kBoundaryLength = 40;
constexpr const char* kLineBreak = "\r\n";
constexpr const char* kDelimiterPrefix = "--";
constexpr const char* kContentTypeHeader = "Content-Type";
constexpr const char* kUrlEncodedType = "application/x-www-form-urlencoded";
// Ends inside an open quote, which get_headers closes with kQuote after the boundary;
// kTextTypePrefix is closed the same way in AddField.
constexpr const char* kMultipartTypePrefix = "multipart/form-data; boundary=\"";
constexpr const char* kQuote = "\"";
constexpr const char* kTextTypePrefix = "text/plain; charset=\"";
constexpr const char* kPartTypeLabel = "Content-Type: ";
constexpr const char* kPartDispositionLabel = "Content-disposition: form-data; name=\"";
constexpr const char* kPartFileNameLabel = "; filename=\"";
constexpr const char* kEncodedWordOpen = "=?";
constexpr const char* kEncodedWordMarker = "?Q?";
constexpr const char* kEncodedWordClose = "?=";
constexpr const char* kPngSuffix = ".png";
constexpr const char* kGenericSuffix = ".dat";
constexpr const char* kPngType = "image/png";
constexpr const char* kGenericType = "application/octet-stream";
constexpr uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};

// Null or empty arrays add nothing. The explicit length keeps zero bytes in binary parts.
void AppendBytes(std::string& out, const WebForm::ByteArray* bytes)
{
    if (bytes != nullptr && bytes->GetLength() > 0)
        out.append(reinterpret_cast<const char*>(bytes->Data()), static_cast<size_t>(bytes->GetLength()));
}

void AppendUtf8(std::string& out, System::String* text)
{
    AppendBytes(out, System::Text::Encoding::get_UTF8()->GetBytes(text));
}

// A header parameter value: itself when 7-bit clean and free of the encoded-word opening, else
// an RFC 2047 word in Q encoding.
System::String* HeaderParameterText(System::String* name)
{
    System::Text::Encoding* utf8 = System::Text::Encoding::get_UTF8();
    const std::string plain = System::String::ToUtf8(Runtime::Ref<System::String>(name).Get());
    // A plain name containing "=?" is encoded too, because a reader could take it for an encoded
    // word: "=?x" is sent as "=?utf-8?Q?=3D=3Fx?=".
    if (WebEscaper::IsSevenBitClean(name, utf8) && plain.find(kEncodedWordOpen) == std::string::npos)
        return name;
    std::string word = kEncodedWordOpen;
    word += System::String::ToUtf8(utf8->get_HeaderName());
    word += kEncodedWordMarker;
    word += System::String::ToUtf8(WebEscaper::QEncode(name, utf8));
    word += kEncodedWordClose;
    return System::String::NewUtf8(word.c_str());
}

// The std::string serves as a byte buffer here; copying by size keeps embedded zeros.
WebForm::ByteArray* ToByteArray(const std::string& bytes)
{
    auto* array = WebForm::ByteArray::New(static_cast<int32_t>(bytes.size()));
    if (!bytes.empty())
        std::memcpy(array->Data(), bytes.data(), bytes.size());
    return array;
}
} // namespace

WebForm::WebForm()
{
    m_FormData = Runtime::New<ByteList>();
    m_FieldNames = Runtime::New<TextList>();
    m_FileNames = Runtime::New<TextList>();
    m_Types = Runtime::New<TextList>();
    // Drawn once per form and not changed by the methods here, so header and body agree on it
    // however often they are read.
    m_Boundary = ByteArray::New(kBoundaryLength);
    for (int32_t i = 0; i < kBoundaryLength; ++i)
    {
        // Maps one run of numbers onto digits, upper-case and lower-case letters by jumping the
        // gaps between them in ASCII. 57 stays '9'; 58 becomes 65, 'A'; 83 becomes 90, 'Z'; 84
        // becomes 91 and then 97, 'a'; 109 ends at 122, 'z'. The second test must see the already
        // shifted value.
        int32_t r = Random::Range(48, 110);
        if (r >= 58)
            r += 7;
        if (r > 90)
            r += 6;
        m_Boundary->At(i) = static_cast<uint8_t>(r);
    }
}

void WebForm::AddField(System::String* fieldName, System::String* value)
{
    AddField(fieldName, value, System::Text::Encoding::get_UTF8());
}

void WebForm::AddField(System::String* fieldName, System::String* value, System::Text::Encoding* encoding)
{
    if (encoding == nullptr)
        Runtime::ThrowNullReference();
    // Encoding comes before the first Add, so an exception here leaves the four lists equally
    // long.
    ByteArray* data = encoding->GetBytes(value);
    std::string type = kTextTypePrefix;
    type += System::String::ToUtf8(encoding->get_WebName());
    type += kQuote;
    m_FieldNames->Add(fieldName);
    // The null holds the place in the parallel list and tells get_body to write no file name for
    // this part.
    m_FileNames->Add(nullptr);
    m_FormData->Add(data);
    m_Types->Add(System::String::NewUtf8(type.c_str()));
}

void WebForm::AddBinaryData(System::String* fieldName, ByteArray* contents, System::String* fileName,
                            System::String* mimeType)
{
    m_ContainsFiles = true;
    if (contents == nullptr)
        Runtime::ThrowNullReference();
    // The length test runs first, so the comparison never reads past the end. The result affects
    // just the defaults below; a name or type given by the caller is kept.
    const bool png = contents->GetLength() > 8 && std::memcmp(contents->Data(), kPngSignature, 8) == 0;
    // A field "shot" without a file name becomes "shot.png" for PNG data and "shot.dat" otherwise.
    if (fileName == nullptr)
        fileName = System::String::Concat(fieldName, System::String::NewUtf8(png ? kPngSuffix : kGenericSuffix));
    if (mimeType == nullptr)
        mimeType = System::String::NewUtf8(png ? kPngType : kGenericType);
    m_FieldNames->Add(fieldName);
    m_FileNames->Add(fileName);
    // The array itself is stored, not a copy, so changes made to it before get_body appear in the
    // body.
    m_FormData->Add(contents);
    m_Types->Add(mimeType);
}

WebForm::HeaderDictionary* WebForm::get_headers()
{
    auto* headers = Runtime::New<HeaderDictionary>();
    std::string value = kUrlEncodedType;
    if (m_ContainsFiles)
    {
        value = kMultipartTypePrefix;
        // The boundary holds ASCII letters and digits, so decoding gives one character per byte.
        value += System::String::ToUtf8(System::Text::Encoding::get_UTF8()->GetString(m_Boundary));
        value += kQuote;
    }
    headers->Set(System::String::NewUtf8(kContentTypeHeader), System::String::NewUtf8(value.c_str()));
    return headers;
}

WebForm::ByteArray* WebForm::get_body()
{
    std::string body;
    body.reserve(1024);
    const int32_t parts = m_FormData->GetCount();
    // Fields a = "1 2" and b = "x&y" give "a=1+2&b=x%26y"; a form without fields gives an empty
    // array.
    if (!m_ContainsFiles)
    {
        System::Text::Encoding* utf8 = System::Text::Encoding::get_UTF8();
        for (int32_t i = 0; i < parts; ++i)
        {
            // Names are converted to UTF-8 here, while values keep the bytes made by the encoding
            // passed to AddField.
            ByteArray* name = WebEscaper::UrlEncode(utf8->GetBytes(m_FieldNames->Get(i)));
            ByteArray* value = WebEscaper::UrlEncode(m_FormData->Get(i));
            if (i > 0)
                body += '&';
            AppendBytes(body, name);
            body += '=';
            AppendBytes(body, value);
        }
        return ToByteArray(body);
    }
    for (int32_t i = 0; i < parts; ++i)
    {
        // The line break belongs to the delimiter, not to the preceding data, so a part's contents
        // end exactly where they should without a break of their own.
        body += kLineBreak;
        body += kDelimiterPrefix;
        AppendBytes(body, m_Boundary);
        body += kLineBreak;
        body += kPartTypeLabel;
        AppendUtf8(body, m_Types->Get(i));
        body += kLineBreak;
        body += kPartDispositionLabel;
        AppendUtf8(body, HeaderParameterText(m_FieldNames->Get(i)));
        body += kQuote;
        if (System::String* fileName = m_FileNames->Get(i))
        {
            body += kPartFileNameLabel;
            AppendUtf8(body, HeaderParameterText(fileName));
            body += kQuote;
        }
        // The first break ends the disposition line; the second makes the blank line that
        // separates part headers from contents.
        body += kLineBreak;
        body += kLineBreak;
        // Part data goes in raw, without escaping; the boundary alone marks where it ends.
        AppendBytes(body, m_FormData->Get(i));
    }
    // The closing delimiter has dashes on both sides of the boundary, which tells the reader that
    // no further part follows.
    body += kLineBreak;
    body += kDelimiterPrefix;
    AppendBytes(body, m_Boundary);
    body += kDelimiterPrefix;
    body += kLineBreak;
    return ToByteArray(body);
}

void WebForm::RegisterClass(Runtime::ClassBuilder<WebForm>& builder)
{
    // The strings are the names the runtime registers, so renaming a C++ member does not change
    // them.
    builder.Field("formData", &WebForm::m_FormData);
    builder.Field("fieldNames", &WebForm::m_FieldNames);
    builder.Field("fileNames", &WebForm::m_FileNames);
    builder.Field("types", &WebForm::m_Types);
    builder.Field("boundary", &WebForm::m_Boundary);
    builder.Field("containsFiles", &WebForm::m_ContainsFiles);
}
} // namespace NuvraEngine
