/*
 * Tests a manager that serves file requests on its own reader thread. A caller fills in a command,
 * submits it with Request and blocks in WaitForCompletion, then reads the status and the
 * destination buffer. The command and buffer are shared with the reader thread, so both must stay
 * alive until the request has finished. Some tests hold the reader in a pipe to keep later
 * requests queued, and others look at the process's open descriptors to see which files the
 * manager keeps open. The last two cover shutdown with work pending and the process-wide instance.
 */
#include "engine/core/Files/AsyncReadManager.h"

#include "engine/core/Files/AsyncReadCommand.h"
#include "engine/core/Files/FileSystem.h"
#include "tests/engine/core/Files/ReadThreadBlocker.h"
#include "tests/engine/core/Files/ScratchFolder.h"
#include "tests/engine/core/Logging/ConsoleCapture.h"

#include "tests/engine/core/TestWatchdog.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <mutex>
#include <set>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace
{
// The files this process holds open, by path.
std::set<std::string> OpenFiles()
{
    // On Linux each entry of this folder is a link named after a descriptor and pointing to what
    // it has open. Collecting the targets in a set means a path counts once however many
    // descriptors refer to it.
    std::set<std::string> paths;
    DIR* folder = opendir("/proc/self/fd");
    if (folder == nullptr)
        return paths;
    while (dirent* item = readdir(folder))
    {
        char target[4096];
        const std::string link = std::string("/proc/self/fd/") + item->d_name;
        // readlink adds no terminator, so the string is built from the returned length. The
        // entries "." and ".." are not links; the call returns -1 for them and they are skipped.
        const ssize_t length = readlink(link.c_str(), target, sizeof(target) - 1);
        if (length > 0)
            paths.insert(std::string(target, size_t(length)));
    }
    closedir(folder);
    return paths;
}

// Fills in a read command without submitting it. For a read that can succeed, the buffer must have
// room for size bytes.
void ReadRange(AsyncReadCommand& request, const std::string& path, uint64_t offset, uint64_t size, void* buffer)
{
    request.path = path;
    request.offset = offset;
    request.size = size;
    request.buffer = buffer;
    request.kind = AsyncReadCommand::kKindRead;
}

// Holds the reader thread until released; the pipe lives in the test's folder.
class ReaderBlocker : public ReadThreadBlocker
{
public:
    explicit ReaderBlocker(const ScratchFolder& folder) : ReadThreadBlocker(folder / "blocker.fifo") {}
};

// Gives each test a scratch folder and a file system. The file system is created only if none
// exists, and TearDown destroys only one that SetUp created. If the folder check fails,
// m_OwnsRegistry is still false and TearDown leaves everything alone.
class AsyncReadManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_FALSE(m_Folder.Path().empty());
        m_OwnsRegistry = GetFileSystem() == nullptr;
        if (m_OwnsRegistry)
            CreateFileSystem();
    }
    void TearDown() override
    {
        if (m_OwnsRegistry)
            DestroyFileSystem();
    }

    ScratchFolder m_Folder;
    bool m_OwnsRegistry = false;
    TestWatchdog m_Watchdog{"asynchronous read test", 60};
};
} // namespace

TEST_F(AsyncReadManagerTest, ReadsRangesInsideTheFileAndRefusesTheOthersUntouched)
{
    const std::vector<char> bytes = PatternBytes(1000, 3);
    const std::string path = m_Folder.Write("data.bin", bytes);
    struct Case
    {
        uint64_t offset;
        uint64_t size;
        int32_t status;
    };
    // A range may end exactly at the end of the file, even with no bytes in it, but an empty range
    // at 1001 already lies outside. The two huge cases guard the bounds check against overflow:
    // UINT64_MAX - 2 + 10 wraps to 7, which would look like a position inside the file.
    const Case cases[] = {
        {0, 1000, AsyncReadCommand::kStatusDone},
        {100, 200, AsyncReadCommand::kStatusDone},
        {999, 1, AsyncReadCommand::kStatusDone},
        {1000, 0, AsyncReadCommand::kStatusDone},
        // Only 40 bytes remain at 960.
        {960, 100, AsyncReadCommand::kStatusFailed},
        {1001, 0, AsyncReadCommand::kStatusFailed},
        {5000, 10, AsyncReadCommand::kStatusFailed},
        {UINT64_MAX - 2, 10, AsyncReadCommand::kStatusFailed},
        {10, UINT64_MAX, AsyncReadCommand::kStatusFailed},
    };
    AsyncReadManager manager;
    for (const Case& c : cases)
    {
        // The filler shows which bytes were written, so a refused read can be told from one that
        // was partly carried out.
        std::vector<char> destination(1000, '#');
        AsyncReadCommand request;
        ReadRange(request, path, c.offset, c.size, destination.data());
        EXPECT_EQ(AsyncReadCommand::kStatusNotSubmitted, request.GetStatus());
        manager.Request(&request);
        manager.WaitForCompletion(&request);
        ASSERT_EQ(c.status, request.GetStatus()) << c.offset << " + " << c.size;
        if (c.status == AsyncReadCommand::kStatusDone)
            EXPECT_TRUE(std::equal(bytes.begin() + c.offset, bytes.begin() + c.offset + c.size, destination.begin()));
        else
            EXPECT_EQ(std::vector<char>(1000, '#'), destination) << "failed reads change nothing";
    }
}

// The reader thread remembers where a read ended and how long the file was: reads that continue,
// jump back, pass the end of a file that has grown since, or meet a file that has shrunk each
// get what the file holds at that moment. The file is several times longer than any buffer the
// file layer keeps, and the shrunk part is read far from the last read.
TEST_F(AsyncReadManagerTest, ReadsFollowTheFileAsItGrowsAndShrinks)
{
    const std::string path = m_Folder.Write("changes.bin", PatternBytes(10000, 8));
    struct Step
    {
        size_t length; // the file's length for this step (rewritten when it changes)
        uint64_t offset;
        uint64_t size;
        int32_t status;
    };
    const int32_t kDone = AsyncReadCommand::kStatusDone;
    const int32_t kFailed = AsyncReadCommand::kStatusFailed;
    const Step steps[] = {
        {10000, 0, 100, kDone},
        {10000, 100, 4900, kDone},
        {10000, 5000, 5000, kDone},
        // Continues at the old end of a file that has grown.
        {15000, 10000, 5000, kDone},
        {15000, 20, 30, kDone},
        {15000, 14900, 200, kFailed},
        {15000, 14900, 100, kDone},
        // Shorter than the length known from before: the read comes up short.
        {6000, 8000, 100, kFailed},
        {6000, 5000, 1000, kDone},
        {6000, 6000, 0, kDone},
        {6000, 6001, 0, kFailed},
    };
    AsyncReadManager manager;
    // One command serves all the steps. That is allowed because each step waits for it to finish
    // before changing its fields.
    AsyncReadCommand request;
    size_t length = 10000;
    for (const Step& step : steps)
    {
        // The file is rewritten just when the length changes, so steps of equal length run against
        // whatever the reader remembers from the step before.
        if (step.length != length)
        {
            m_Folder.Write("changes.bin", PatternBytes(step.length, 8));
            length = step.length;
        }
        // The expected bytes are generated anew for the current length instead of being read back
        // from the file.
        const std::vector<char> bytes = PatternBytes(length, 8);
        std::vector<char> destination(5000, '#');
        ReadRange(request, path, step.offset, step.size, destination.data());
        manager.Request(&request);
        manager.WaitForCompletion(&request);
        ASSERT_EQ(step.status, request.GetStatus()) << step.offset << " + " << step.size << " of " << length;
        if (step.status == kDone)
        {
            EXPECT_TRUE(std::equal(bytes.begin() + ptrdiff_t(step.offset),
                                   bytes.begin() + ptrdiff_t(step.offset + step.size), destination.begin()))
                << step.offset << " + " << step.size;
        }
        else if (step.length == 15000)
        {
            EXPECT_EQ(std::vector<char>(5000, '#'), destination) << "refused before reading";
        }
    }
}

TEST_F(AsyncReadManagerTest, FileThatCannotBeOpenedFailsAndIsReportedWithItsPath)
{
    AsyncReadManager manager;
    const std::string missing = m_Folder / "missing.bin";
    // The path goes on after a zero byte. Passed on as a C string it would name the existing
    // real.bin and open it, so the request has to fail even though that file is there.
    const std::string withZero = std::string(m_Folder.Write("real.bin", PatternBytes(8, 1))) + std::string(1, '\0') + "x";
    struct Case
    {
        std::string path;
        std::string message;
    };
    // The reported path stops at the zero byte in the last case. The empty path leaves two spaces
    // in a row in its message.
    const Case cases[] = {
        {missing, "Could not open file " + missing + " for read"},
        {"", "Could not open file  for read"},
        {withZero, "Could not open file " + m_Folder / "real.bin" + " for read"},
    };
    for (const Case& c : cases)
    {
        char destination[8] = {};
        AsyncReadCommand request;
        ReadRange(request, c.path, 0, 4, destination);
        // The capture must be in place before the request is submitted, because the report can
        // come while the request is processed. It is read after the wait, when the request has
        // finished.
        ConsoleCapture capture;
        manager.Request(&request);
        manager.WaitForCompletion(&request);
        EXPECT_EQ(AsyncReadCommand::kStatusFailed, request.GetStatus());
        ASSERT_EQ(1u, capture.lines.size()) << c.message;
        EXPECT_NE(std::string::npos, capture.lines[0].text.find(c.message)) << capture.lines[0].text;
    }

    // A read without a destination and a request of an unknown kind fail as well.
    AsyncReadCommand noBuffer;
    ReadRange(noBuffer, m_Folder / "real.bin", 0, 4, nullptr);
    AsyncReadCommand unknownKind;
    unknownKind.kind = 9;
    ConsoleCapture capture;
    manager.Request(&noBuffer);
    manager.Request(&unknownKind);
    manager.WaitForCompletion(&noBuffer);
    manager.WaitForCompletion(&unknownKind);
    EXPECT_EQ(AsyncReadCommand::kStatusFailed, noBuffer.GetStatus());
    EXPECT_EQ(AsyncReadCommand::kStatusFailed, unknownKind.GetStatus());
    // Both requests fail, but together they produce a single console line.
    EXPECT_EQ(1u, capture.lines.size());
}

TEST_F(AsyncReadManagerTest, WaitingReturnsOnlyOnceTheRequestIsNoLongerQueued)
{
    const std::vector<char> bytes = PatternBytes(64, 4);
    const std::string path = m_Folder.Write("data.bin", bytes);
    AsyncReadManager manager;

    // Never submitted: returns at once.
    AsyncReadCommand idle;
    // Waiting here must not block, since no reader would ever finish a command that was not
    // submitted.
    manager.WaitForCompletion(&idle);
    EXPECT_EQ(AsyncReadCommand::kStatusNotSubmitted, idle.GetStatus());

    // The blocking request goes in first and occupies the reader. The request submitted after it
    // therefore stays queued until Release, which makes the status check below reliable.
    ReaderBlocker blocker(m_Folder);
    manager.Request(&blocker.request);
    char destination[64] = {};
    AsyncReadCommand request;
    ReadRange(request, path, 0, 64, destination);
    manager.Request(&request);
    EXPECT_EQ(AsyncReadCommand::kStatusQueued, request.GetStatus());

    // Submitting it again while it is queued is refused.
    {
        ConsoleCapture capture;
        manager.Request(&request);
        // The refusal is reported on one console line, and the first submission stays in force, as
        // the later Done status shows.
        EXPECT_EQ(1u, capture.lines.size());
    }

    // Two threads wait on it while the reader is held; both return once it is done.
    std::atomic<int> returned{0};
    std::thread other([&] {
        manager.WaitForCompletion(&request);
        EXPECT_EQ(AsyncReadCommand::kStatusDone, request.GetStatus());
        returned.fetch_add(1);
    });
    std::thread releaser([&] {
        // The pause gives both waiters time to block. A waiter that returned too early would have
        // raised the counter before the release.
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        EXPECT_EQ(0, returned.load());
        blocker.Release();
    });
    manager.WaitForCompletion(&request);
    EXPECT_EQ(AsyncReadCommand::kStatusDone, request.GetStatus());
    EXPECT_EQ(0, memcmp(bytes.data(), destination, sizeof(destination)));
    other.join();
    releaser.join();
    // Just the second thread counts itself, so 1 means that it returned; the main thread's own
    // return is shown by reaching this line.
    EXPECT_EQ(1, returned.load());

    // Done: waiting returns at once, and the request may be submitted again.
    manager.WaitForCompletion(&request);
    manager.Request(&request);
    manager.WaitForCompletion(&request);
    EXPECT_EQ(AsyncReadCommand::kStatusDone, request.GetStatus());
}

TEST_F(AsyncReadManagerTest, KeepsFiveFilesOpenAndClosesTheLeastRecentlyUsed)
{
    std::vector<std::string> paths;
    for (int i = 0; i < 6; ++i)
        paths.push_back(m_Folder.Write("file" + std::to_string(i) + ".bin", PatternBytes(16, unsigned(i))));
    AsyncReadManager manager;
    // The command and buffer live on this lambda's stack, so it must wait before returning.
    // Waiting also fixes the order in which files are used, which the eviction check depends on.
    const auto read = [&](const std::string& path) {
        char destination[16];
        AsyncReadCommand request;
        ReadRange(request, path, 0, 16, destination);
        manager.Request(&request);
        manager.WaitForCompletion(&request);
        EXPECT_EQ(AsyncReadCommand::kStatusDone, request.GetStatus()) << path;
    };
    const auto isOpen = [](const std::string& path) { return OpenFiles().count(path) == 1; };

    for (int i = 0; i < 5; ++i)
        read(paths[i]);
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(isOpen(paths[i])) << i;
    // Use all but file 1 again: file 1 becomes the least recently used.
    for (int i : {0, 2, 3, 4})
        read(paths[i]);
    // A sixth file exceeds the limit of five, so one has to be closed. The order of last use is
    // now 1, 0, 2, 3, 4, which makes file 1 the one to go. Closing in order of opening would have
    // dropped file 0 instead.
    read(paths[5]);
    EXPECT_FALSE(isOpen(paths[1]));
    for (int i : {0, 2, 3, 4, 5})
        EXPECT_TRUE(isOpen(paths[i])) << i;

    // Closing one cached file, one that is not cached, then all of them.
    manager.CloseCachedFile(paths[3].c_str());
    EXPECT_FALSE(isOpen(paths[3]));
    EXPECT_TRUE(isOpen(paths[4]));
    // File 1 was closed when file 5 came in. Closing a path that is not cached still counts as
    // done, not as a failure.
    AsyncReadCommand closeUncached;
    closeUncached.path = paths[1];
    closeUncached.kind = AsyncReadCommand::kKindCloseFile;
    manager.Request(&closeUncached);
    manager.WaitForCompletion(&closeUncached);
    EXPECT_EQ(AsyncReadCommand::kStatusDone, closeUncached.GetStatus());

    // This kind applies to the whole cache and needs no path.
    AsyncReadCommand closeAll;
    closeAll.kind = AsyncReadCommand::kKindCloseAllFiles;
    manager.Request(&closeAll);
    manager.WaitForCompletion(&closeAll);
    EXPECT_EQ(AsyncReadCommand::kStatusDone, closeAll.GetStatus());
    for (const std::string& path : paths)
        EXPECT_FALSE(isOpen(path)) << path;
}

TEST_F(AsyncReadManagerTest, ManyThreadsSubmittingAndWaitingEachGetTheirBytes)
{
    // Seven files are more than the five kept open, so files are closed and reopened while the
    // threads run. In total 4 threads submit 60 requests each, in 20 rounds of 3.
    constexpr int kFiles = 7;
    constexpr int kThreads = 4;
    constexpr int kRequestsPerThread = 60;
    constexpr size_t kFileSize = 4096;
    std::vector<std::string> paths;
    std::vector<std::vector<char>> contents;
    for (int i = 0; i < kFiles; ++i)
    {
        contents.push_back(PatternBytes(kFileSize, unsigned(i + 10)));
        paths.push_back(m_Folder.Write("shared" + std::to_string(i) + ".bin", contents.back()));
    }
    AsyncReadManager manager;

    std::atomic<int> wrong{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            // Several requests in flight per thread, waited for in reverse order.
            constexpr int kInFlight = 3;
            for (int round = 0; round < kRequestsPerThread / kInFlight; ++round)
            {
                // A round's commands and buffers are local to it. Each one is waited for below
                // before the scope ends, since the reader writes to them until then.
                AsyncReadCommand requests[kInFlight];
                std::vector<char> destinations[kInFlight];
                int files[kInFlight];
                uint64_t offsets[kInFlight];
                for (int k = 0; k < kInFlight; ++k)
                {
                    // Threads and rounds are spread over the files so that neighbours overlap. For
                    // t = 1, round = 2, k = 1 this is (3 + 2 + 1) % 7 = 6, and the offset is 194 +
                    // 13 + 1 = 208.
                    files[k] = (t * 3 + round + k) % kFiles;
                    // Offsets stay below 2048, so a range ends at 2559 at the latest, inside the
                    // 4096-byte file.
                    offsets[k] = uint64_t((round * 97 + k * 13 + t) % 2048);
                    destinations[k].assign(512, 0);
                    ReadRange(requests[k], paths[files[k]], offsets[k], 512, destinations[k].data());
                    manager.Request(&requests[k]);
                }
                // The decrement happens in the condition, so k runs 2, 1, 0 and the latest request
                // is waited for first.
                for (int k = kInFlight; k-- > 0;)
                {
                    manager.WaitForCompletion(&requests[k]);
                    const auto begin = contents[files[k]].begin() + ptrdiff_t(offsets[k]);
                    if (requests[k].GetStatus() != AsyncReadCommand::kStatusDone ||
                        !std::equal(begin, begin + 512, destinations[k].begin()))
                        wrong.fetch_add(1);
                }
            }
        });
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(0, wrong.load());
}

TEST_F(AsyncReadManagerTest, ShutdownFailsWhatIsStillQueuedAndWakesItsWaiters)
{
    const std::vector<char> bytes = PatternBytes(32, 5);
    const std::string path = m_Folder.Write("data.bin", bytes);
    // Allocated on the heap so that the test decides when destruction starts, while other threads
    // are still running.
    AsyncReadManager* manager = new AsyncReadManager();
    // A first read lets the reader thread reach its loop.
    char warmUp[32];
    AsyncReadCommand first;
    ReadRange(first, path, 0, 32, warmUp);
    manager->Request(&first);
    manager->WaitForCompletion(&first);
    ReaderBlocker blocker(m_Folder);
    manager->Request(&blocker.request);

    constexpr int kQueued = 8;
    AsyncReadCommand requests[kQueued];
    std::vector<char> destinations[kQueued];
    for (int i = 0; i < kQueued; ++i)
    {
        destinations[i].assign(32, '#');
        ReadRange(requests[i], path, 0, 32, destinations[i].data());
        manager->Request(&requests[i]);
    }
    // The manager stays alive while the reader is held: its destruction waits for the reader.
    std::atomic<bool> waiting{false};
    std::thread waiter([&] {
        // Set before the wait begins, so the releaser knows that this thread is about to block.
        waiting = true;
        manager->WaitForCompletion(&requests[kQueued - 1]);
    });
    // Usually the reader is held in the pipe's open, and the shutdown waits for it; when it had
    // not taken the first request yet it leaves without processing anything.
    std::atomic<bool> destroyed{false};
    std::thread releaser([&] {
        while (!waiting.load())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        // Gives the main thread time to enter the destructor while the reader is still held, so
        // that the shutdown meets queued requests.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        // A release can fail while the reader is not in the pipe. Retrying covers a reader that
        // arrives late, and the destroyed flag ends the loop if the reader left without opening
        // the pipe at all.
        while (!destroyed.load() && !blocker.TryRelease())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    });
    delete manager;
    destroyed = true;
    // This join returns only if the shutdown woke the thread waiting on the last request.
    waiter.join();
    releaser.join();

    // Whether the blocking request succeeded depends on timing, so the test asks only that it did
    // not stay queued.
    EXPECT_NE(AsyncReadCommand::kStatusQueued, blocker.request.GetStatus());
    for (int i = 0; i < kQueued; ++i)
    {
        // Either outcome is allowed for a request, but it has to be consistent: done with the
        // file's bytes, or failed with the filler intact.
        const int32_t status = requests[i].GetStatus();
        ASSERT_TRUE(status == AsyncReadCommand::kStatusDone || status == AsyncReadCommand::kStatusFailed) << i;
        if (status == AsyncReadCommand::kStatusDone)
            EXPECT_EQ(bytes, destinations[i]) << i;
        else
            EXPECT_EQ(std::vector<char>(32, '#'), destinations[i]) << "not processed: " << i;
    }
    // Destroying the manager must also close the files it had cached.
    EXPECT_EQ(0u, OpenFiles().count(path));
}

TEST_F(AsyncReadManagerTest, GlobalFormsUseTheProcessWideInstance)
{
    // The test needs to start without an instance, because the first half checks what the global
    // calls do without one.
    ASSERT_EQ(nullptr, GetAsyncReadManager());
    const std::vector<char> bytes = PatternBytes(24, 6);
    const std::string path = m_Folder.Write("data.bin", bytes);
    char destination[24] = {};
    AsyncReadCommand request;
    ReadRange(request, path, 0, 24, destination);

    {
        ConsoleCapture capture;
        AsyncReadRequest(&request);
        AsyncReadWaitDone(&request);
        AsyncReadCloseFile(path.c_str());
        // The three calls produce one console line between them. The wait returns instead of
        // blocking, and the request stays unsubmitted, so it can be used again below.
        EXPECT_EQ(1u, capture.lines.size());
        EXPECT_EQ(AsyncReadCommand::kStatusNotSubmitted, request.GetStatus());
    }

    AsyncReadManager* manager = CreateAsyncReadManager();
    // A second creation returns the existing instance and does not replace it.
    EXPECT_EQ(manager, CreateAsyncReadManager());
    EXPECT_EQ(manager, GetAsyncReadManager());
    AsyncReadRequest(&request);
    AsyncReadWaitDone(&request);
    EXPECT_EQ(AsyncReadCommand::kStatusDone, request.GetStatus());
    EXPECT_EQ(0, memcmp(bytes.data(), destination, sizeof(destination)));
    // The file stays open after the read has finished, until the close call below removes it from
    // the cache.
    EXPECT_EQ(1u, OpenFiles().count(path));
    AsyncReadCloseFile(path.c_str());
    EXPECT_EQ(0u, OpenFiles().count(path));
    DestroyAsyncReadManager();
    EXPECT_EQ(nullptr, GetAsyncReadManager());
}
