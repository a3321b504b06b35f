// ContentFolderServer: the project's own content server for demo runs: HTTP/1.1 on 127.0.0.1
// only, serving the files of one folder by request path (the query, the game's time suffix, is
// ignored), one request per connection ("Connection: close"), one connection at a time. Paths
// with a ".." component, a backslash or a NUL, and anything that is not a regular file, are
// answered 404; methods other than GET and HEAD 405. Requests are counted per path. Bounded in
// time and requests; never contacts any other address. One thread.
#pragma once

#include <atomic>
#include <map>
#include <string>

class ContentFolderServer
{
public:
    explicit ContentFolderServer(std::string folder);
    ~ContentFolderServer();
    ContentFolderServer(const ContentFolderServer&) = delete;
    ContentFolderServer& operator=(const ContentFolderServer&) = delete;

    // Listens on port (0: an ephemeral one); false with the reason.
    bool Listen(int port, std::string& error);
    int Port() const { return m_Port; }
    // Answers requests until stop is set, `seconds` have passed or `maxRequests` were answered.
    void Serve(const std::atomic<bool>& stop, double seconds, int maxRequests);
    // Requests by path (query removed), 404s included.
    const std::map<std::string, int>& RequestCounts() const { return m_Counts; }
    long long BytesSent() const { return m_BytesSent; }

private:
    void Answer(int connection);

    std::string m_Folder;
    int m_Listener = -1;
    int m_Port = 0;
    std::map<std::string, int> m_Counts;
    long long m_BytesSent = 0;
};
