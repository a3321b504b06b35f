// Test support, shared by the test executables that need a web server: the project's own small
// HTTP/1.1 server on 127.0.0.1 with an ephemeral port, in one thread, bounded in requests and time, one request per connection ("Connection: close").
// Routes by path answer a status (reason from the caller), extra headers and a body, with or
// without Content-Length (a lying length may be given), optionally holding the rest of the body
// after some bytes until Release(), optionally delayed, behind basic authentication (a 401 with
// a challenge until the expected Authorization arrives) or as a redirect. Every request is
// recorded (method, path, headers in order, body). Never contacts any other address.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

class LoopbackHttpServer
{
public:
    struct Route
    {
        int status = 200;
        std::string reason = "OK";
        std::vector<std::pair<std::string, std::string>> headers;
        std::string body;
        bool sendLength = true;
        // Sent instead of the body's length when not negative.
        long long claimedLength = -1;
        // Bytes of the body sent before waiting for Release() (-1: all at once).
        long long holdAfter = -1;
        int delayMilliseconds = 0;
        // "Basic ..." expected; anything else is answered with a 401 challenge.
        std::string requiredAuthorization;
        // Answered with 302 to this location.
        std::string redirectTo;
    };
    struct Request
    {
        std::string method;
        std::string path;
        std::vector<std::pair<std::string, std::string>> headers;
        std::string body;
        // The first value of the header (ASCII case ignored), "" when missing; found tells.
        std::string Header(const std::string& name, bool* found = nullptr) const
        {
            for (const auto& header : headers)
            {
                if (SameName(header.first, name))
                {
                    if (found != nullptr)
                        *found = true;
                    return header.second;
                }
            }
            if (found != nullptr)
                *found = false;
            return std::string();
        }
    };

    explicit LoopbackHttpServer(int maxRequests = 64, int seconds = 60) : m_MaxRequests(maxRequests)
    {
        m_Deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        m_Listener = socket(AF_INET, SOCK_STREAM, 0);
        int yes = 1;
        setsockopt(m_Listener, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = 0;
        bind(m_Listener, reinterpret_cast<sockaddr*>(&address), sizeof(address));
        listen(m_Listener, 16);
        socklen_t length = sizeof(address);
        getsockname(m_Listener, reinterpret_cast<sockaddr*>(&address), &length);
        m_Port = ntohs(address.sin_port);
        m_Thread = std::thread([this] { Serve(); });
    }
    ~LoopbackHttpServer()
    {
        m_Stop = true;
        Release();
        m_Thread.join();
        close(m_Listener);
    }
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    int Port() const { return m_Port; }
    std::string Url(const std::string& path, const std::string& userInfo = std::string()) const
    {
        return "http://" + (userInfo.empty() ? std::string() : userInfo + "@") + "127.0.0.1:" + std::to_string(m_Port) +
               path;
    }
    void Add(const std::string& path, Route route)
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        m_Routes[path] = std::move(route);
    }
    // From now on each connection is answered on a thread of its own, so a held or delayed answer
    // does not keep the others waiting (call before the first request).
    void AnswerConcurrently() { m_Concurrent = true; }
    // Holds bodies again after a Release (for a server shared by several tests).
    void Hold()
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        m_Released = false;
    }
    // Lets every held body go on.
    void Release()
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        m_Released = true;
        m_Changed.notify_all();
    }
    std::vector<Request> Requests()
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        return m_Requests;
    }

    static bool SameName(const std::string& a, const std::string& b)
    {
        if (a.size() != b.size())
            return false;
        for (size_t i = 0; i < a.size(); ++i)
        {
            if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
                return false;
        }
        return true;
    }

private:
    bool TimeIsUp() const { return m_Stop || std::chrono::steady_clock::now() > m_Deadline; }

    void Serve()
    {
        int served = 0;
        std::vector<std::thread> answering;
        while (!TimeIsUp() && served < m_MaxRequests)
        {
            pollfd waiting{m_Listener, POLLIN, 0};
            if (poll(&waiting, 1, 50) <= 0)
                continue;
            const int client = accept(m_Listener, nullptr, nullptr);
            if (client < 0)
                continue;
            ++served;
            if (m_Concurrent.load())
            {
                answering.emplace_back([this, client] {
                    Answer(client);
                    close(client);
                });
                continue;
            }
            Answer(client);
            close(client);
        }
        for (std::thread& thread : answering)
            thread.join();
    }

    // Reads until the pattern (or the byte count) is in the buffer; false on a closed socket.
    bool ReadUntil(int client, std::string& buffer, const std::string& pattern, size_t count)
    {
        char chunk[65536];
        while (pattern.empty() ? buffer.size() < count : buffer.find(pattern) == std::string::npos)
        {
            pollfd readable{client, POLLIN, 0};
            if (TimeIsUp() || poll(&readable, 1, 50) < 0)
                return false;
            if ((readable.revents & POLLIN) == 0)
                continue;
            const ssize_t got = recv(client, chunk, sizeof(chunk), 0);
            if (got <= 0)
                return false;
            buffer.append(chunk, static_cast<size_t>(got));
        }
        return true;
    }

    static bool SendAll(int client, const char* data, size_t length)
    {
        while (length > 0)
        {
            const ssize_t sent = send(client, data, length, MSG_NOSIGNAL);
            if (sent <= 0)
                return false;
            data += sent;
            length -= static_cast<size_t>(sent);
        }
        return true;
    }

    void Answer(int client)
    {
        std::string buffer;
        if (!ReadUntil(client, buffer, "\r\n\r\n", 0))
            return;
        Request request;
        const size_t headEnd = buffer.find("\r\n\r\n");
        const std::string head = buffer.substr(0, headEnd);
        size_t lineEnd = head.find("\r\n");
        const std::string requestLine = head.substr(0, lineEnd);
        const size_t firstSpace = requestLine.find(' ');
        const size_t secondSpace = requestLine.find(' ', firstSpace + 1);
        request.method = requestLine.substr(0, firstSpace);
        request.path = requestLine.substr(firstSpace + 1, secondSpace - firstSpace - 1);
        while (lineEnd != std::string::npos && lineEnd < head.size())
        {
            const size_t start = lineEnd + 2;
            lineEnd = head.find("\r\n", start);
            const std::string line = head.substr(start, lineEnd == std::string::npos ? std::string::npos : lineEnd - start);
            const size_t colon = line.find(':');
            if (colon == std::string::npos)
                continue;
            size_t valueStart = colon + 1;
            while (valueStart < line.size() && line[valueStart] == ' ')
                ++valueStart;
            request.headers.emplace_back(line.substr(0, colon), line.substr(valueStart));
        }
        std::string body = buffer.substr(headEnd + 4);
        const size_t contentLength = static_cast<size_t>(std::atoll(request.Header("Content-Length").c_str()));
        if (body.size() < contentLength && !ReadUntil(client, body, std::string(), contentLength))
            return;
        request.body = body.substr(0, contentLength);
        Route route;
        bool known = false;
        {
            std::lock_guard<std::mutex> lock(m_Lock);
            const std::string path = request.path.substr(0, request.path.find('?'));
            auto found = m_Routes.find(path);
            known = found != m_Routes.end();
            if (known)
                route = found->second;
            m_Requests.push_back(request);
        }
        if (!known)
        {
            route.status = 404;
            route.reason = "Not Found";
            route.body = "no such page";
        }
        else if (!route.requiredAuthorization.empty() && request.Header("Authorization") != route.requiredAuthorization)
        {
            route = Route{};
            route.status = 401;
            route.reason = "Unauthorized";
            route.headers = {{"WWW-Authenticate", "Basic realm=\"loopback\""}};
            route.body = "who are you";
        }
        else if (!route.redirectTo.empty())
        {
            const std::string location = route.redirectTo;
            route = Route{};
            route.status = 302;
            route.reason = "Found";
            route.headers = {{"Location", location}};
        }
        if (route.delayMilliseconds > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(route.delayMilliseconds));
        std::string response = "HTTP/1.1 " + std::to_string(route.status) + " " + route.reason + "\r\n";
        for (const auto& header : route.headers)
            response += header.first + ": " + header.second + "\r\n";
        if (route.sendLength)
            response += "Content-Length: " +
                        std::to_string(route.claimedLength >= 0 ? route.claimedLength
                                                                : static_cast<long long>(route.body.size())) +
                        "\r\n";
        response += "Connection: close\r\n\r\n";
        const size_t first = route.holdAfter >= 0 ? std::min(static_cast<size_t>(route.holdAfter), route.body.size())
                                                  : route.body.size();
        response.append(route.body, 0, first);
        if (!SendAll(client, response.data(), response.size()))
            return;
        if (first < route.body.size())
        {
            {
                std::unique_lock<std::mutex> lock(m_Lock);
                m_Changed.wait_until(lock, m_Deadline, [this] { return m_Released || m_Stop.load(); });
            }
            SendAll(client, route.body.data() + first, route.body.size() - first);
        }
        shutdown(client, SHUT_WR);
    }

    int m_Listener = -1;
    int m_Port = 0;
    int m_MaxRequests;
    std::chrono::steady_clock::time_point m_Deadline;
    std::atomic<bool> m_Stop{false};
    std::atomic<bool> m_Concurrent{false};
    std::mutex m_Lock;
    std::condition_variable m_Changed;
    bool m_Released = false;
    std::map<std::string, Route> m_Routes;
    std::vector<Request> m_Requests;
    std::thread m_Thread;
};
