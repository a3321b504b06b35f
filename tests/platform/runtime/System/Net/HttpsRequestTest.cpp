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
// Serves `count` connections (a refused handshake counts as one), then ends. Prints its port,
// then one line per request: method|path|content type (or -)|body in hex (or -).
const char* const kServerScript = R"(import http.server, ssl, sys
cert, key, count = sys.argv[1], sys.argv[2], int(sys.argv[3])
class Handler(http.server.BaseHTTPRequestHandler):
    def answer(self):
        length = int(self.headers.get('Content-Length') or 0)
        body = self.rfile.read(length) if length > 0 else b''
        print('|'.join([self.command, self.path, self.headers.get('Content-Type', '-'), body.hex() or '-']), flush=True)
        reply = b'received %d' % len(body)
        self.send_response(200)
        self.send_header('Content-Length', str(len(reply)))
        self.end_headers()
        self.wfile.write(reply)
    do_GET = answer
    do_POST = answer
    def log_message(self, *args):
        pass
server = http.server.HTTPServer(('127.0.0.1', 0), Handler)
context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
context.load_cert_chain(cert, key)
server.socket = context.wrap_socket(server.socket, server_side=True)
server.timeout = 30
print(server.server_address[1], flush=True)
for _ in range(count):
    server.handle_request()
)";

std::string g_Folder;

bool RunQuietly(const std::string& command)
{
    return std::system((command + " >/dev/null 2>&1").c_str()) == 0;
}

// A key pair and a certificate for `altName`, signed by the authority `ca` (folder files).
bool MakeServerCertificate(const std::string& name, const std::string& ca, const std::string& altName)
{
    const std::string base = g_Folder + "/" + name;
    std::ofstream(base + ".ext") << "subjectAltName=" << altName << "\n";
    return RunQuietly("openssl req -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -keyout " + base + ".key -out " +
               base + ".csr -subj /CN=" + name) &&
           RunQuietly("openssl x509 -req -in " + base + ".csr -CA " + g_Folder + "/" + ca + ".pem -CAkey " + g_Folder + "/" + ca +
               ".key -CAcreateserial -days 1 -out " + base + ".pem -extfile " + base + ".ext");
}

bool MakeAuthority(const std::string& name)
{
    const std::string base = g_Folder + "/" + name;
    return RunQuietly("openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -keyout " + base +
               ".key -out " + base + ".pem -days 1 -subj /CN=" + name);
}

class LoopbackHttpsServer
{
public:
    LoopbackHttpsServer(const std::string& certificate, int connections)
    {
        const std::string command = "python3 " + g_Folder + "/server.py " + g_Folder + "/" + certificate + ".pem " +
                                    g_Folder + "/" + certificate + ".key " + std::to_string(connections);
        m_Pipe = popen(command.c_str(), "r");
        char line[64] = {};
        if (m_Pipe != nullptr && std::fgets(line, sizeof(line), m_Pipe) != nullptr)
            m_Port = std::atoi(line);
    }
    ~LoopbackHttpsServer() { Finish(); }

    std::string Url(const std::string& path) const { return "https://127.0.0.1:" + std::to_string(m_Port) + path; }
    int Port() const { return m_Port; }

    // Waits until the server has served its connections; answers the requests it recorded.
    std::vector<std::string> Finish()
    {
        if (m_Pipe == nullptr)
            return m_Requests;
        char line[4096];
        while (std::fgets(line, sizeof(line), m_Pipe) != nullptr)
            m_Requests.emplace_back(line, strcspn(line, "\n"));
        pclose(m_Pipe);
        m_Pipe = nullptr;
        return m_Requests;
    }

private:
    FILE* m_Pipe = nullptr;
    int m_Port = 0;
    std::vector<std::string> m_Requests;
};

System::String* HttpsText(const std::string& text)
{
    return System::String::NewUtf8(text.c_str());
}

HttpWebRequest* NewRequest(const std::string& url, const std::string& caFile)
{
    auto* request = static_cast<HttpWebRequest*>(WebRequest::Create(HttpsText(url)));
    if (!caFile.empty())
        request->set_CertificateAuthorityFile(HttpsText(g_Folder + "/" + caFile + ".pem"));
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

std::string HexOf(const std::string& bytes)
{
    static const char digits[] = "0123456789abcdef";
    std::string hex;
    for (unsigned char byte : bytes)
    {
        hex += digits[byte >> 4];
        hex += digits[byte & 15];
    }
    return hex;
}

class HttpsRequestTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        System::RegisterClassLibrary();
        char folder[] = "/tmp/https-request-XXXXXX";
        ASSERT_NE(mkdtemp(folder), nullptr);
        g_Folder = folder;
        std::ofstream(g_Folder + "/server.py") << kServerScript;
        // Authority A signs both servers' certificates; B signs nothing the servers hold.
        ASSERT_TRUE(MakeAuthority("authorityA") && MakeAuthority("authorityB"));
        ASSERT_TRUE(MakeServerCertificate("loopback", "authorityA", "IP:127.0.0.1"));
        ASSERT_TRUE(MakeServerCertificate("elsewhere", "authorityA", "DNS:elsewhere.invalid"));
    }
    static void TearDownTestSuite() { RunQuietly("rm -rf " + g_Folder); }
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
    EXPECT_EQ(requests[0], "POST|/order|text/xml; charset=utf-8|" + HexOf(body));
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
