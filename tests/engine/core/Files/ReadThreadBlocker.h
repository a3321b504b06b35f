// Test helper: a request that holds the asynchronous read manager's thread inside the open of a
// named pipe until `Release`, so that the requests queued behind it stay queued.
#pragma once

#include "engine/core/Files/AsyncReadCommand.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

class ReadThreadBlocker
{
public:
    // Makes the pipe at `path` (which must not exist) and fills `request` to open it.
    explicit ReadThreadBlocker(std::string path) : m_Path(std::move(path))
    {
        EXPECT_EQ(0, mkfifo(m_Path.c_str(), 0600)) << m_Path;
        request.path = m_Path;
        request.kind = AsyncReadCommand::kKindRead;
        request.offset = 0;
        request.size = 0;
        request.buffer = nullptr;
    }
    ~ReadThreadBlocker() { unlink(m_Path.c_str()); }
    ReadThreadBlocker(const ReadThreadBlocker&) = delete;
    ReadThreadBlocker& operator=(const ReadThreadBlocker&) = delete;

    // Opens the writing end once the reader thread is in its open, which lets that open return.
    // False while no reader has the pipe open.
    bool TryRelease()
    {
        if (m_Released)
            return true;
        const int fd = open(m_Path.c_str(), O_WRONLY | O_NONBLOCK);
        if (fd < 0)
            return false;
        close(fd);
        m_Released = true;
        return true;
    }
    void Release()
    {
        while (!TryRelease())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

    AsyncReadCommand request;

private:
    std::string m_Path;
    bool m_Released = false;
};
