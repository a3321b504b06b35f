// https requests against a loopback TLS server of the test's own (Python's http.server with ssl,
// on 127.0.0.1, an ephemeral port), with certificates from test authorities made here by the
// openssl tool: POST bodies arrive whole with their content type, and a server whose certificate
// the trusted authority did not sign (or that names another host) is refused.
#include "platform/runtime/System/Net/HttpWebRequest.h"

#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/ClassLibrary.h"
#include "platform/runtime/System/IO/Stream.h"
#include "platform/runtime/System/Net/HttpWebResponse.h"
#include "platform/runtime/System/Net/WebException.h"
#include "platform/runtime/System/NotSupportedException.h"
#include "platform/runtime/System/String.h"
#include "tests/platform/runtime/System/Net/LoopbackHttpsServer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

using System::Net::HttpWebRequest;
using System::Net::WebException;
using System::Net::WebExceptionStatus;
using System::Net::WebRequest;

namespace
{
LoopbackHttps::CertificateFolder* g_Certificates = nullptr;

class LoopbackHttpsServer : public LoopbackHttps::Server
{
public:
    LoopbackHttpsServer(const std::string& certificate, int connections)
        : LoopbackHttps::Server(*g_Certificates, certificate, connections)
    {
    }
};

System::String* HttpsText(const std::string& text)
{
    return System::String::NewUtf8(text.c_str());
}

HttpWebRequest* NewRequest(const std::string& url, const std::string& caFile)
{
    auto* request = static_cast<HttpWebRequest*>(WebRequest::Create(HttpsText(url)));
    if (!caFile.empty())
        request->set_CertificateAuthorityFile(HttpsText(g_Certificates->Pem(caFile)));
    return request;
}

std::string ReadHttpsBody(System::Net::WebResponse* response)
{
    auto* buffer = System::ArrayOf<uint8_t>::New(256);
    std::string body;
    System::IO::Stream* stream = response->GetResponseStream();
    for (int32_t n = stream->Read(buffer, 0, 256); n > 0; n = stream->Read(buffer, 0, 256))
        body.append(reinterpret_cast<const char*>(buffer->Data()), static_cast<size_t>(n));
    response->Close();
    return body;
}

class HttpsRequestTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        System::RegisterClassLibrary();
        g_Certificates = new LoopbackHttps::CertificateFolder();
        ASSERT_FALSE(g_Certificates->path.empty());
        // Authority A signs both servers' certificates; B signs nothing the servers hold.
        ASSERT_TRUE(g_Certificates->MakeAuthority("authorityA") && g_Certificates->MakeAuthority("authorityB"));
        ASSERT_TRUE(g_Certificates->MakeServerCertificate("loopback", "authorityA", "IP:127.0.0.1"));
        ASSERT_TRUE(g_Certificates->MakeServerCertificate("elsewhere", "authorityA", "DNS:elsewhere.invalid"));
    }
    static void TearDownTestSuite()
    {
        delete g_Certificates;
        g_Certificates = nullptr;
    }
};
} // namespace

// A POST's body arrives byte for byte with its content type over a server the CA file's
// authority signed; a GET after it sends no body even when one was set.
TEST_F(HttpsRequestTest, PostsTheBodyToAServerTheCaFileSigned)
{
    LoopbackHttpsServer server("loopback", 2);
    ASSERT_GT(server.Port(), 0);
    const std::string body = std::string("<xml><name>a&b</name>") + '\0' + "\xff\r\n</xml>";
    auto* bytes = System::ArrayOf<uint8_t>::New(static_cast<int32_t>(body.size()));
    std::memcpy(bytes->Data(), body.data(), body.size());

    HttpWebRequest* post = NewRequest(server.Url("/order"), "authorityA");
    post->set_Method(HttpsText("POST"));
    post->set_ContentType(HttpsText("text/xml; charset=utf-8"));
    post->SetRequestBody(bytes);
    auto* response = static_cast<System::Net::HttpWebResponse*>(post->GetResponse());
    EXPECT_EQ(response->get_StatusCode(), 200);
    EXPECT_EQ(ReadHttpsBody(response), "received " + std::to_string(body.size()));

    HttpWebRequest* get = NewRequest(server.Url("/query?id=7"), "authorityA");
    get->SetRequestBody(bytes);
    EXPECT_EQ(ReadHttpsBody(get->GetResponse()), "received 0");

    const std::vector<std::string> requests = server.Finish();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0], "POST|/order|text/xml; charset=utf-8|" + LoopbackHttps::HexOf(body));
    EXPECT_EQ(requests[1], "GET|/query?id=7|-|-");
}

// Refused before anything is sent: a CA file whose authority did not sign the server, the
// system's authorities (which know no test authority), a CA file that is not there (never a
// fall-back to the system's), a certificate for another host name.
TEST_F(HttpsRequestTest, RefusesServersTheTrustedAuthorityDidNotSignOrThatNameAnotherHost)
{
    LoopbackHttpsServer loopback("loopback", 3);
    LoopbackHttpsServer elsewhere("elsewhere", 1);
    ASSERT_GT(loopback.Port(), 0);
    ASSERT_GT(elsewhere.Port(), 0);
    const struct
    {
        const char* what;
        std::string url;
        std::string caFile;
    } cases[] = {
        {"another authority's CA file", loopback.Url("/order"), "authorityB"},
        {"the system's authorities", loopback.Url("/order"), ""},
        {"a missing CA file", loopback.Url("/order"), "absent"},
        {"a certificate for another host", elsewhere.Url("/order"), "authorityA"},
    };
    for (const auto& c : cases)
    {
        HttpWebRequest* request = NewRequest(c.url, c.caFile);
        request->set_Method(HttpsText("POST"));
        request->SetRequestBody(System::ArrayOf<uint8_t>::New(4));
        try
        {
            request->GetResponse();
            ADD_FAILURE() << c.what << ": answered";
        }
        catch (WebException* exception)
        {
            EXPECT_EQ(exception->get_Status(), WebExceptionStatus::ConnectFailure) << c.what;
        }
    }
    EXPECT_TRUE(loopback.Finish().empty());
    EXPECT_TRUE(elsewhere.Finish().empty());
}

// Methods other than GET and POST are refused when set; a content type holding a line break
// (a header of the caller's text) fails the request before it connects.
TEST_F(HttpsRequestTest, RefusesOtherMethodsAndContentTypesWithLineBreaks)
{
    HttpWebRequest* request = NewRequest("https://127.0.0.1:9/order", "authorityA");
    EXPECT_THROW(request->set_Method(HttpsText("PUT")), System::NotSupportedException*);
    request->set_Method(HttpsText("POST"));
    request->set_ContentType(HttpsText("text/xml\r\nX-Injected: 1"));
    try
    {
        request->GetResponse();
        ADD_FAILURE() << "a content type with a line break was sent";
    }
    catch (WebException* exception)
    {
        EXPECT_EQ(System::String::ToUtf8(exception->GetMessage()), "The content type holds a line break.");
    }
}
