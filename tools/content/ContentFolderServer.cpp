/*
 * Turns files under a folder into HTTP responses over plain POSIX sockets. Listen must succeed
 * before Serve, which polls the listening socket, accepts one connection, hands it to Answer and
 * closes it before taking the next. Answer reads the request head, counts the path, and sends
 * either an error reply or the file through SendAll. The counts and the byte total are updated
 * without locks, so read them on the serving thread or after Serve returns.
 */
#include "tools/content/ContentFolderServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace
{
// Tested before each read, so the head can pass it by up to one 4096-byte piece.
constexpr size_t kMaxRequestHead = 16 * 1024;
constexpr int kReadTimeoutMilliseconds = 5000;

bool SendAll(int connection, const char* data, size_t size)
{
    while (size > 0)
    {
        // MSG_NOSIGNAL makes a closed peer an error return instead of a SIGPIPE that would end the
        // process. One send may take only part of the data, hence the loop.
        const ssize_t sent = ::send(connection, data, size, MSG_NOSIGNAL);
        if (sent <= 0)
            return false;
        data += sent;
        size -= static_cast<size_t>(sent);
    }
    return true;
}

// A request path that stays inside the served folder.
bool IsServablePath(const std::string& path)
{
    if (path.empty() || path[0] != '/' || path.find('\\') != std::string::npos || path.find('\0') != std::string::npos)
        return false;
    size_t start = 1;
    while (start <= path.size())
    {
        // With no further slash, end becomes the path's size and this is the last round. "/a/../b"
        // yields "a", then "..", and is refused; "/..a" passes because only a whole component is
        // compared.
        const size_t end = std::min(path.find('/', start), path.size());
        if (path.compare(start, end - start, "..") == 0)
            return false;
        start = end + 1;
    }
    return true;
}
} // namespace

ContentFolderServer::ContentFolderServer(std::string folder) : m_Folder(std::move(folder)) {}

ContentFolderServer::~ContentFolderServer()
{
    if (m_Listener >= 0)
        ::close(m_Listener);
}

bool ContentFolderServer::Listen(int port, std::string& error)
{
    m_Listener = ::socket(AF_INET, SOCK_STREAM, 0);
    if (m_Listener < 0)
    {
        error = std::string("socket: ") + std::strerror(errno);
        return false;
    }
    int yes = 1;
    ::setsockopt(m_Listener, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<uint16_t>(port));
    // On failure the socket stays in m_Listener, and the destructor closes it.
    if (::bind(m_Listener, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
        ::listen(m_Listener, 16) != 0)
    {
        error = std::string("cannot listen on 127.0.0.1:") + std::to_string(port) + ": " + std::strerror(errno);
        return false;
    }
    // Reads the bound address back, because with port 0 the system picks the port during bind.
    socklen_t length = sizeof(address);
    ::getsockname(m_Listener, reinterpret_cast<sockaddr*>(&address), &length);
    m_Port = ntohs(address.sin_port);
    return true;
}

void ContentFolderServer::Serve(const std::atomic<bool>& stop, double seconds, int maxRequests)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    int answered = 0;
    while (!stop.load() && answered < maxRequests && std::chrono::steady_clock::now() < deadline)
    {
        // The 100 ms limit lets an idle loop recheck stop, the deadline and the request limit.
        pollfd waiting{m_Listener, POLLIN, 0};
        if (::poll(&waiting, 1, 100) <= 0)
            continue;
        const int connection = ::accept(m_Listener, nullptr, nullptr);
        if (connection < 0)
            continue;
        Answer(connection);
        ::close(connection);
        // Counts connections, including those Answer dropped without a reply.
        ++answered;
    }
}

void ContentFolderServer::Answer(int connection)
{
    std::string head;
    char piece[4096];
    while (head.find("\r\n\r\n") == std::string::npos && head.size() < kMaxRequestHead)
    {
        pollfd readable{connection, POLLIN, 0};
        // The timeout applies to each wait for more bytes, not to the whole request.
        if (::poll(&readable, 1, kReadTimeoutMilliseconds) <= 0)
            return;
        const ssize_t got = ::recv(connection, piece, sizeof(piece), 0);
        if (got <= 0)
            return;
        head.append(piece, static_cast<size_t>(got));
    }
    const size_t lineEnd = head.find("\r\n");
    const std::string line = head.substr(0, lineEnd);
    const size_t methodEnd = line.find(' ');
    const size_t targetEnd = methodEnd == std::string::npos ? std::string::npos : line.find(' ', methodEnd + 1);
    if (targetEnd == std::string::npos)
    {
        const char* reply = "HTTP/1.1 400 Bad Request\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
        SendAll(connection, reply, std::strlen(reply));
        return;
    }
    const std::string method = line.substr(0, methodEnd);
    // For "GET /v1/a?t=5 HTTP/1.1" the spaces are at 3 and 13, so the target is the 9 characters
    // "/v1/a?t=5" and the path "/v1/a".
    const std::string target = line.substr(methodEnd + 1, targetEnd - methodEnd - 1);
    const std::string path = target.substr(0, target.find('?'));
    // Counted before the method and file checks, so 405 replies are included but 400 replies are
    // not.
    ++m_Counts[path];
    if (method != "GET" && method != "HEAD")
    {
        const char* reply = "HTTP/1.1 405 Method Not Allowed\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
        SendAll(connection, reply, std::strlen(reply));
        return;
    }
    std::error_code failed;
    const std::string file = m_Folder + path;
    // The path check runs first, so a refused path never reaches the file system. The error_code
    // overload reports a failed lookup as false instead of throwing.
    if (!IsServablePath(path) || !std::filesystem::is_regular_file(file, failed))
    {
        const char* reply = "HTTP/1.1 404 Not Found\r\nContent-Length: 9\r\nConnection: close\r\n\r\nNot Found";
        SendAll(connection, reply, std::strlen(reply));
        return;
    }
    std::ifstream in(file, std::ios::binary);
    // The whole file is read first, so Content-Length is the size of the bytes actually sent.
    const std::vector<char> body((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string reply = "HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\nContent-Length: " +
                              std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n";
    if (!SendAll(connection, reply.data(), reply.size()))
        return;
    // HEAD gets the same header without the body. A body cut off partway adds nothing to the
    // total.
    if (method == "GET" && SendAll(connection, body.data(), body.size()))
        m_BytesSent += static_cast<long long>(body.size());
}
