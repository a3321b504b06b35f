// Forms, escaping, response headers and charsets of web downloads, and the network player.
#include "engine/scripting/InternalCallRegistration.h"
#include "engine/scripting/api/core/NuvraException.h"
#include "engine/scripting/api/core/Random.h"
#include "engine/scripting/api/web/NetworkPlayer.h"
#include "engine/scripting/api/web/WWW.h"
#include "engine/scripting/api/web/WebEscaper.h"
#include "engine/scripting/api/web/WebForm.h"
#include "engine/serialize/assets/WWW.h"
#include "platform/runtime/Boxing.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ArgumentException.h"
#include "platform/runtime/System/ArgumentNullException.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/System/Collections/Generic/Dictionary.h"
#include "platform/runtime/System/Collections/IEnumerator.h"
#include "platform/runtime/System/NullReferenceException.h"
#include "platform/runtime/System/Text/Encoding.h"
#include "tests/engine/scripting/LogCapture.h"
#include "tests/engine/scripting/api/ApiTestHost.h"

#include <cstring>

namespace
{
using Encoding = System::Text::Encoding;
using HeaderMap = NuvraEngine::WWW::HeaderDictionary;

std::string BytesText(System::ArrayOf<uint8_t>* bytes)
{
    return std::string(reinterpret_cast<const char*>(bytes->Data()), static_cast<size_t>(bytes->GetLength()));
}

System::ArrayOf<uint8_t>* ByteArrayOf(const std::string& bytes)
{
    auto* array = System::ArrayOf<uint8_t>::New(static_cast<int32_t>(bytes.size()));
    std::memcpy(array->Data(), bytes.data(), bytes.size());
    return array;
}

// A finished download with canned headers and body; the last one made is kept.
class CannedDownload : public ::WWW
{
public:
    explicit CannedDownload(const char* url) : ::WWW(url) {}
    void Finish(const std::string& headers, const std::string& body)
    {
        SetResponseHeaders(headers);
        FeedDownloadedBytes(reinterpret_cast<const uint8_t*>(body.data()), body.size(), true);
    }
    static ::WWW* Make(const char* url, const void*, int, const Headers&, bool)
    {
        s_Last = new CannedDownload(url);
        return s_Last;
    }
    static inline CannedDownload* s_Last = nullptr;
};

class WebApiTest : public ApiTest
{
protected:
    WebApiTest() { NuvraEngine::RegisterNuvraEngineWebClasses(); }
    ~WebApiTest() override { ::WWW::SetFactory(nullptr); }

    NuvraEngine::WWW* Downloaded(const std::string& headers, const std::string& body)
    {
        ::WWW::SetFactory(&CannedDownload::Make);
        auto* www = Runtime::New<NuvraEngine::WWW>(Text("http://127.0.0.1/page"));
        CannedDownload::s_Last->Finish(headers, body);
        return www;
    }
};
} // namespace

TEST_F(WebApiTest, FieldsOnlyGiveAnUrlEncodedForm)
{
    auto* form = Runtime::New<NuvraEngine::WebForm>();
    form->AddField(Text("name"), Text("a b"));
    form->AddField(Text("x&y"), Text("line\nend"));
    form->AddField(Text("k"), Text(""));
    EXPECT_EQ(BytesText(form->get_body()), "name=a+b&x%26y=line%0aend&k=");
    HeaderMap* headers = form->get_headers();
    EXPECT_EQ(headers->GetCount(), 1);
    EXPECT_EQ(Utf8(headers->Get(Text("Content-Type"))), "application/x-www-form-urlencoded");
    EXPECT_EQ(BytesText(Runtime::New<NuvraEngine::WebForm>()->get_body()), "");

    // A failed AddField leaves the four lists as they were.
    EXPECT_THROW(form->AddField(Text("bad"), nullptr), System::ArgumentNullException*);
    EXPECT_THROW(form->AddField(Text("bad"), Text("v"), nullptr), System::NullReferenceException*);
    EXPECT_EQ(BytesText(form->get_body()), "name=a+b&x%26y=line%0aend&k=");
}

TEST_F(WebApiTest, BinaryDataMakesTheWholeFormMultipartWithAFixedBoundaryAfterSeeding)
{
    NuvraEngine::Random::set_seed(0);
    auto* form = Runtime::New<NuvraEngine::WebForm>();
    const std::string boundary = BytesText(form->get_boundary());
    ASSERT_EQ(boundary.size(), 40u);
    EXPECT_EQ(boundary, "Kac2NwEOEr8kASKCurv4blCIEwE8skuVxycNm68o");
    for (char c : boundary)
        EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c))) << boundary;
    NuvraEngine::Random::set_seed(0);
    EXPECT_EQ(BytesText(Runtime::New<NuvraEngine::WebForm>()->get_boundary()), boundary);
    EXPECT_NE(BytesText(Runtime::New<NuvraEngine::WebForm>()->get_boundary()), boundary);

    form->AddField(Text("名"), Text("v"));
    const std::string png("\x89PNG\r\n\x1a\n!", 9);
    form->AddBinaryData(Text("pic"), ByteArrayOf(png));
    form->AddBinaryData(Text("sig"), ByteArrayOf(png.substr(0, 8)));
    const std::string expected =
        "\r\n--" + boundary + "\r\nContent-Type: text/plain; charset=\"utf-8\"\r\n"
        "Content-disposition: form-data; name=\"=?utf-8?Q?=E5=90=8D?=\"\r\n\r\nv"
        "\r\n--" + boundary + "\r\nContent-Type: image/png\r\n"
        "Content-disposition: form-data; name=\"pic\"; filename=\"pic.png\"\r\n\r\n" + png +
        "\r\n--" + boundary + "\r\nContent-Type: application/octet-stream\r\n"
        "Content-disposition: form-data; name=\"sig\"; filename=\"sig.dat\"\r\n\r\n" + png.substr(0, 8) +
        "\r\n--" + boundary + "--\r\n";
    EXPECT_EQ(BytesText(form->get_body()), expected);
    EXPECT_EQ(Utf8(form->get_headers()->Get(Text("Content-Type"))), "multipart/form-data; boundary=\"" + boundary + "\"");
    // Null contents still switch the form to multipart before raising.
    auto* other = Runtime::New<NuvraEngine::WebForm>();
    EXPECT_THROW(other->AddBinaryData(Text("none"), nullptr), System::NullReferenceException*);
    EXPECT_TRUE(other->get_containsFiles());
}

TEST_F(WebApiTest, EscapingByteByByte)
{
    using NuvraEngine::WWW;
    EXPECT_EQ(WWW::EscapeURL(Text("")), System::String::GetEmpty());
    EXPECT_EQ(WWW::EscapeURL(nullptr), nullptr);
    EXPECT_EQ(WWW::EscapeURL(Text("x"), nullptr), nullptr);
    EXPECT_EQ(Utf8(WWW::EscapeURL(Text("a b/c?d=é-_.*~"))), "a+b%2fc%3fd%3d%c3%a9-_.*%7e");
    EXPECT_EQ(Utf8(WWW::EscapeURL(Text("é"), Encoding::get_ASCII())), "%3f");
    EXPECT_EQ(Utf8(NuvraEngine::WebEscaper::QEncode(Text("a b=?_é"), Encoding::get_UTF8())), "a_b=3D=3F=5F=C3=A9");
    // A set of the caller's own, escaped after what the text already holds.
    std::string out = "keep:";
    const uint8_t bytes[] = {'a', '!', 'b', ' ', 0x7f, 'c'};
    NuvraEngine::WebEscaper::EscapeInto(bytes, sizeof(bytes), '%', '+', "bc", NuvraEngine::WebEscaper::UrlHexDigits(), out);
    EXPECT_EQ(out, "keep:a!%62+%7f%63");
    EXPECT_TRUE(NuvraEngine::WebEscaper::IsSevenBitClean(ByteArrayOf("")));
    EXPECT_FALSE(NuvraEngine::WebEscaper::IsSevenBitClean(ByteArrayOf("tab\t")));
    EXPECT_THROW(NuvraEngine::WebEscaper::ContainsByte(nullptr, 1), System::NullReferenceException*);
    EXPECT_THROW(NuvraEngine::WebEscaper::UrlEncode(nullptr), System::NullReferenceException*);
}

TEST_F(WebApiTest, ResponseHeadersParseIntoUpperCasedNames)
{
    using NuvraEngine::WWW;
    HeaderMap* headers =
        WWW::ParseResponseHeaders(Text("HTTP/1.1 200 OK\r\nContent-Type: text/html\nX-Colon:nospace\r\nx-dup: 1\nX-Dup: 2"));
    EXPECT_EQ(headers->GetCount(), 3);
    EXPECT_EQ(Utf8(headers->Get(Text("STATUS"))), "HTTP/1.1 200 OK");
    EXPECT_EQ(Utf8(headers->Get(Text("CONTENT-TYPE"))), "text/html");
    EXPECT_EQ(Utf8(headers->Get(Text("X-DUP"))), "2");
    EXPECT_FALSE(headers->ContainsKey(Text("X-COLON")));
    // The transport's own first line is a header line.
    EXPECT_EQ(Utf8(WWW::ParseResponseHeaders(Text("Status: HTTP/1.1 404 Not Found\n"))->Get(Text("STATUS"))),
              "HTTP/1.1 404 Not Found");
    EXPECT_THROW(WWW::ParseResponseHeaders(nullptr), System::ArgumentException*);

    auto* flat = WWW::FlattenHeaders(headers);
    ASSERT_EQ(flat->GetLength(), 6);
    EXPECT_EQ(Utf8(flat->At(0)), "STATUS");
    EXPECT_EQ(WWW::FlattenHeaders(nullptr), nullptr);
    headers->Set(Text("NULL"), nullptr);
    EXPECT_THROW(WWW::FlattenHeaders(headers), System::NullReferenceException*);
}

TEST_F(WebApiTest, TextDecodesWithTheResponseCharset)
{
    struct Case
    {
        const char* contentType;
        const char* expected;
        bool logged;
    };
    const Case cases[] = {
        {nullptr, "caf\xC3\xA9", false},
        {"text/plain", "caf\xC3\xA9", false},
        {"text/plain; CHARSET=us-ascii", "caf??", false},
        {"text/plain; charset = \"US-ASCII\" ", "caf??", false},
        {"text/plain; charset='ascii'", "caf??", false},
        {"text/plain; charset=\"ascii\"; format=flowed", "caf\xC3\xA9", true},
        {"text/plain; charset=klingon", "caf\xC3\xA9", true},
        {"text/plain; charset", "caf\xC3\xA9", false},
    };
    for (const Case& c : cases)
    {
        const std::string headers = c.contentType != nullptr ? std::string("Content-Type: ") + c.contentType + "\n" : "";
        NuvraEngine::WWW* www = Downloaded("Status: HTTP/1.1 200 OK\n" + headers, "caf\xC3\xA9");
        LogCapture log;
        EXPECT_EQ(Utf8(www->get_text()), c.expected) << c.contentType;
        bool unsupported = false;
        for (const CapturedMessage& message : log.Messages())
            unsupported = unsupported || message.text.find("Unsupported encoding") != std::string::npos;
        EXPECT_EQ(unsupported, c.logged) << c.contentType;
        www->Dispose();
    }
}

TEST_F(WebApiTest, HeadersAndTextWaitForTheDownload)
{
    ::WWW::SetFactory(&CannedDownload::Make);
    auto* www = Runtime::New<NuvraEngine::WWW>(Text("http://127.0.0.1/slow"));
    EXPECT_THROW(www->get_responseHeaders(), NuvraEngine::NuvraException*);
    EXPECT_THROW(www->get_text(), NuvraEngine::NuvraException*);
    www->Dispose();
    www->Dispose();
    EXPECT_THROW(www->get_isDone(), System::NullReferenceException*);
    EXPECT_THROW(Runtime::New<NuvraEngine::WWW>(Text("http://127.0.0.1/"), static_cast<NuvraEngine::WebForm*>(nullptr)),
                 System::NullReferenceException*);
}

namespace
{
int32_t gLocalPlayerIndex = 5;
System::String* FakeLocalIP()
{
    return System::String::NewUtf8("local");
}
System::String* FakeIPAddress(int32_t index)
{
    return System::String::NewUtf8(("peer " + std::to_string(index)).c_str());
}
int32_t FakePlayerIndex()
{
    return gLocalPlayerIndex;
}
} // namespace

TEST_F(WebApiTest, NetworkPlayerIdentityFollowsTheIndex)
{
    RegisterInternalCall("NuvraEngine.NetworkPlayer::Internal_GetIPAddress", reinterpret_cast<const void*>(&FakeIPAddress));
    RegisterInternalCall("NuvraEngine.NetworkPlayer::Internal_GetLocalIP", reinterpret_cast<const void*>(&FakeLocalIP));
    RegisterInternalCall("NuvraEngine.NetworkPlayer::Internal_GetPlayerIndex", reinterpret_cast<const void*>(&FakePlayerIndex));
    RegisterInternalCall("NuvraEngine.Network::Internal_GetPlayer", reinterpret_cast<const void*>(&FakePlayerIndex));
    const NuvraEngine::NetworkPlayer local = NuvraEngine::Network::get_player();
    const NuvraEngine::NetworkPlayer five{5};
    EXPECT_TRUE(five.Equals(Runtime::Box(local)));
    EXPECT_FALSE(five.Equals(Runtime::Box(NuvraEngine::NetworkPlayer{6})));
    EXPECT_FALSE(five.Equals(Runtime::Box<int32_t>(5)));
    EXPECT_EQ(local.GetHashCode(), 5);
    EXPECT_EQ(five.GetHashCode(), 5);
    EXPECT_EQ(Utf8(local.get_ipAddress()), "local");
    EXPECT_EQ(Utf8(NuvraEngine::NetworkPlayer{7}.get_ipAddress()), "peer 7");
    EXPECT_EQ(Utf8(NuvraEngine::NetworkPlayer{-1}.ToString()), "-1");
}

namespace
{
// Yields its object once, then logs its resumption.
class YieldDownloadRoutine : public System::Object, public System::Collections::IEnumerator
{
public:
    bool MoveNext() override
    {
        if (m_Step++ == 0)
            return true;
        ApiCallLog().push_back("resumed");
        return false;
    }
    System::Object* get_Current() override { return m_Download; }
    static void RegisterClass(Runtime::ClassBuilder<YieldDownloadRoutine>& builder)
    {
        builder.Field("m_Download", &YieldDownloadRoutine::m_Download);
        builder.Implements<System::Collections::IEnumerator>();
        builder.Method<&YieldDownloadRoutine::MoveNext>("MoveNext", Runtime::kMethodPublic | Runtime::kMethodVirtual);
        builder.Method<&YieldDownloadRoutine::get_Current>("get_Current", Runtime::kMethodPublic | Runtime::kMethodVirtual);
    }
    System::Object* m_Download = nullptr;
    int m_Step = 0;
};
} // namespace

TEST_F(WebApiTest, CoroutineYieldingADownloadResumesOnceItIsDone)
{
    if (Runtime::MetadataRegistry::FindClass(Runtime::MetadataRegistry::CreateImage("ApiTests.dll"), "Tests",
                                             "YieldDownloadRoutine") == nullptr)
        Runtime::RegisterClass<YieldDownloadRoutine, System::Object>(Runtime::MetadataRegistry::CreateImage("ApiTests.dll"),
                                                                    "Tests", "YieldDownloadRoutine");
    ::WWW::SetFactory(&CannedDownload::Make);
    auto* www = Runtime::New<NuvraEngine::WWW>(Text("http://127.0.0.1/later"));
    CannedDownload* request = CannedDownload::s_Last;
    auto* routine = Runtime::New<YieldDownloadRoutine>();
    routine->m_Download = www;
    Add<Marker>(NewObject("Host"))->StartCoroutine(routine);
    for (int frame = 0; frame < 3; ++frame)
        Frame();
    EXPECT_TRUE(ApiCallLog().empty());
    request->Finish("Status: HTTP/1.1 200 OK\n", "body");
    Frame();
    EXPECT_EQ(ApiCallLog(), std::vector<std::string>{"resumed"});
    Frame();
    EXPECT_EQ(ApiCallLog().size(), 1u);
    www->Dispose();
}
