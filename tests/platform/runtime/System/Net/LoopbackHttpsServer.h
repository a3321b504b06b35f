// Test help for https requests: test authorities and server certificates made by the openssl
// tool in a temporary folder, and a loopback TLS server of the test's own (Python's http.server
// with ssl, on 127.0.0.1, an ephemeral port) that serves a number of connections, answers every
// GET and POST with a fixed reply (or "received <body length>") and records each request as
// method|path|content type (or -)|body in hex (or -).
#pragma once

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>
#include <stdlib.h>

namespace LoopbackHttps
{
inline const char* const kServerScript = R"(import http.server, ssl, sys
cert, key, count = sys.argv[1], sys.argv[2], int(sys.argv[3])
fixed = bytes.fromhex(sys.argv[4]) if len(sys.argv) > 4 else None
class Handler(http.server.BaseHTTPRequestHandler):
    def answer(self):
        length = int(self.headers.get('Content-Length') or 0)
        body = self.rfile.read(length) if length > 0 else b''
        print('|'.join([self.command, self.path, self.headers.get('Content-Type', '-'), body.hex() or '-']), flush=True)
        reply = fixed if fixed is not None else b'received %d' % len(body)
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

inline bool RunQuietly(const std::string& command)
{
    return std::system((command + " >/dev/null 2>&1").c_str()) == 0;
}

inline std::string HexOf(const std::string& bytes)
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

// A temporary folder with the server script; authorities and certificates are made into it.
class CertificateFolder
{
public:
    CertificateFolder()
    {
        char folder[] = "/tmp/https-loopback-XXXXXX";
        if (mkdtemp(folder) != nullptr)
            path = folder;
        std::ofstream(path + "/server.py") << kServerScript;
    }
    ~CertificateFolder() { RunQuietly("rm -rf " + path); }

    bool MakeAuthority(const std::string& name) const
    {
        const std::string base = path + "/" + name;
        return RunQuietly("openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -keyout " + base +
                          ".key -out " + base + ".pem -days 1 -subj /CN=" + name);
    }

    // A key pair and a certificate for `altName` (as "IP:127.0.0.1"), signed by the authority `ca`.
    bool MakeServerCertificate(const std::string& name, const std::string& ca, const std::string& altName) const
    {
        const std::string base = path + "/" + name;
        std::ofstream(base + ".ext") << "subjectAltName=" << altName << "\n";
        return RunQuietly("openssl req -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -keyout " + base +
                          ".key -out " + base + ".csr -subj /CN=" + name) &&
               RunQuietly("openssl x509 -req -in " + base + ".csr -CA " + path + "/" + ca + ".pem -CAkey " + path + "/" +
                          ca + ".key -CAcreateserial -days 1 -out " + base + ".pem -extfile " + base + ".ext");
    }

    std::string Pem(const std::string& name) const { return path + "/" + name + ".pem"; }

    std::string path;
};

class Server
{
public:
    // Serves `connections` connections (a refused handshake counts as one) with the certificate
    // of that name; a reply given is the answer to every request.
    Server(const CertificateFolder& folder, const std::string& certificate, int connections,
           const std::string* reply = nullptr)
    {
        std::string command = "python3 " + folder.path + "/server.py " + folder.path + "/" + certificate + ".pem " +
                              folder.path + "/" + certificate + ".key " + std::to_string(connections);
        if (reply != nullptr)
            command += " '" + HexOf(*reply) + "'";
        m_Pipe = popen(command.c_str(), "r");
        char line[64] = {};
        if (m_Pipe != nullptr && std::fgets(line, sizeof(line), m_Pipe) != nullptr)
            m_Port = std::atoi(line);
    }
    ~Server() { Finish(); }

    std::string Url(const std::string& path) const { return "https://127.0.0.1:" + std::to_string(m_Port) + path; }
    int Port() const { return m_Port; }

    // Waits until the server has served its connections; answers the requests it recorded.
    std::vector<std::string> Finish()
    {
        if (m_Pipe == nullptr)
            return m_Requests;
        char line[8192];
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
} // namespace LoopbackHttps
