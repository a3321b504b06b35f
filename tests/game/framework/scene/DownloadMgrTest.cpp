// The content downloader against the loopback content server: transfers on the class library's
// workers, unpacking one file at a time in start order through the pack unpacker, failures,
// progress and size texts.
#include "game/framework/update/DownloadMgr.h"

#include "game/framework/ContentSettings.h"
#include "game/framework/update/ResPath.h"
#include "game/framework/update/ResUpdateMgr.h"
#include "game/framework/update/LoadingStage.h"
#include "game/framework/lz4/Lz4JobMgr.h"
#include "platform/runtime/System/String.h"
#include "tests/game/framework/scene/ContentServerTestSupport.h"
#include "tests/game/framework/scene/SceneTestHost.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <thread>

namespace
{
System::String* DownloadText(const std::string& text)
{
    return System::String::NewUtf8(text.c_str());
}

std::string DownloadRouteOf(ResListKind kind, const std::string& file)
{
    return RoutePathOf(ResPath::RemoteUrl(kind, DownloadText(file)));
}

class DownloadTest : public SceneTest
{
protected:
    DownloadTest()
    {
        PointContentAtLoopback();
        ContentServer().Hold();
        m_Folder = MakePersistentFolder(::testing::UnitTest::GetInstance()->current_test_info()->name());
        DownloadMgr::CancelAll();
        DownloadMgr::DestroyInstance();
        ResUpdateMgr::SetFailState(0);
        m_Recorder = NewDownloadRecorder();
        m_RecorderHandle = Runtime::GCHandle::New(m_Recorder);
    }
    ~DownloadTest() override
    {
        DownloadMgr::CancelAll();
        DownloadMgr::DestroyInstance();
        ContentServer().Release();
        Runtime::GCHandle::Free(m_RecorderHandle);
        std::filesystem::remove_all(m_Folder);
    }

    void Start(DownloadKind kind, const std::string& name, int64_t listedBytes = -1)
    {
        DownloadMgr::get_Instance()->StartDownload(kind, DownloadText(name), DownloadText(name), CallbackOf(m_Recorder),
                                                   listedBytes);
    }
    // Frames with DownloadMgr::Update until it answers true (false when it never did).
    bool PumpUntilDone(int frames = 3000)
    {
        for (int i = 0; i < frames; ++i)
        {
            if (DownloadMgr::get_Instance()->Update())
                return true;
            Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }
    // Waits (real time, no frames) until the task at index has that state.
    bool WaitForTransfers(int32_t expectedReceived)
    {
        for (int i = 0; i < 5000; ++i)
        {
            if (DownloadMgr::get_ReceivedCount() >= static_cast<float>(expectedReceived))
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }

    std::string m_Folder;
    DownloadRecorder* m_Recorder = nullptr;
    uint32_t m_RecorderHandle = 0;
};
} // namespace

// A pack's entries land in the persistent folder, a bundle's bytes in its local bundle file; each
// temporary file is deleted; the callbacks get (kind, user data, true, true); the counters read
// back to zero once the task list is empty.
TEST_F(DownloadTest, UnpacksPacksAndBundlesAndReportsEachFile)
{
    const std::string pack = PackBytes({{"tables/items.bin", "item rows"}, {"text.bin", "text rows"}}, m_Folder + "/scratch");
    // Both bodies wait after their first bytes, so both transfers are still running at the count.
    LoopbackHttpServer::Route packRoute = Body(pack);
    packRoute.holdAfter = 5;
    LoopbackHttpServer::Route bundleRoute = Body(ChunkStreamBytes("bundle bytes"));
    bundleRoute.holdAfter = 5;
    ContentServer().Add(DownloadRouteOf(ResListKind::Full, "g1.pack"), packRoute);
    ContentServer().Add(DownloadRouteOf(ResListKind::Main, "ui.assetbundle"), bundleRoute);
    Start(DownloadKind::Full, "g1");
    Start(DownloadKind::Bundle, "ui");
    EXPECT_EQ(DownloadMgr::GetActiveCount(), 2);
    ContentServer().Release();
    ASSERT_TRUE(PumpUntilDone());
    EXPECT_EQ(ResUpdateMgr::GetFailState(), 0);
    // In the order the transfers ended.
    std::vector<std::string> reported = m_Recorder->log;
    std::sort(reported.begin(), reported.end());
    EXPECT_EQ(reported, (std::vector<std::string>{"g1:0:ok:save", "ui:2:ok:save"}));
    EXPECT_EQ(ReadFileText(m_Folder + "/tables/items.bin"), "item rows");
    EXPECT_EQ(ReadFileText(m_Folder + "/text.bin"), "text rows");
    EXPECT_EQ(ReadFileText(m_Folder + "/ui.assetbundle"), "bundle bytes");
    EXPECT_FALSE(std::filesystem::exists(m_Folder + "/g1.pack"));
    EXPECT_FALSE(std::filesystem::exists(m_Folder + "/ui.pack"));
    EXPECT_EQ(LoadingStage::Get(), 4);
    EXPECT_EQ(DownloadMgr::get_UnpackedCount(), 0.0f);
    EXPECT_EQ(DownloadMgr::GetByteProgress(), 0.0f);
    EXPECT_EQ(DownloadMgr::get_Instance()->GetTaskCount(), 0);
}

// Progress is 0 before the process's first pump (checked when this test is the process's first:
// any earlier one may have pumped, through the manager or the content update); 10 MiB announced
// and 2.5 MiB received read 2.5 and 10.
TEST_F(DownloadTest, ProgressAndSizeTexts)
{
    const testing::UnitTest& run = *testing::UnitTest::GetInstance();
    const bool firstPump = run.successful_test_count() + run.failed_test_count() + run.skipped_test_count() == 0;
    DownloadMgr::AddTotalBytes(10 * 1048576LL);
    ContentServer().Add(DownloadRouteOf(ResListKind::Main, "big.assetbundle"), Body(std::string(1048576 * 5 / 2, 'b')));
    // Never unpacked (the bytes are no chunk stream): the test reads the counters only.
    Start(DownloadKind::Bundle, "big");
    ASSERT_TRUE(WaitForTransfers(1));
    if (firstPump)
    {
        EXPECT_EQ(DownloadMgr::GetByteProgress(), 0.0f);
        EXPECT_EQ(System::String::ToUtf8(ResUpdateMgr::GetDownloadSizeText()), ResUpdateMgr::kWaitingText);
    }
    EXPECT_EQ(DownloadMgr::GetActiveCount(), 0);
    EXPECT_EQ(System::String::ToUtf8(DownloadMgr::GetReceivedSizeText()), "2.5MB");
    EXPECT_EQ(System::String::ToUtf8(DownloadMgr::GetTotalSizeText()), "10MB");
    EXPECT_FLOAT_EQ(DownloadMgr::get_ReceivedCount(), 1.0f);
    EXPECT_EQ(DownloadMgr::GetUnpackProgress(), 0.0f);
    DownloadMgr::get_Instance()->Update();
    EXPECT_FLOAT_EQ(DownloadMgr::GetByteProgress(), 0.25f);
    // The loading window's texts: received then total, unpacked then received.
    EXPECT_EQ(System::String::ToUtf8(ResUpdateMgr::GetDownloadSizeText()), "2.5MB / 10MB");
    EXPECT_EQ(System::String::ToUtf8(ResUpdateMgr::GetDownloadCountText()), "0 / 1");
    EXPECT_FLOAT_EQ(ResUpdateMgr::GetDownloadProgress(), 0.25f);
    EXPECT_EQ(ResUpdateMgr::GetOperationProgress(), 0.0f);
}

// A, B, C started in this order; C's transfer ends first while A and B are held: C is unpacked
// first, then, once both ended, A before B; each unpack after the previous callback.
TEST_F(DownloadTest, UnpacksTheFirstFinishedTransferInStartOrder)
{
    for (const char* name : {"A", "B", "C"})
    {
        const std::string file = std::string(name) + ".assetbundle";
        LoopbackHttpServer::Route route = Body(ChunkStreamBytes(std::string(4000, name[0])));
        if (name[0] != 'C')
            route.holdAfter = 5;
        ContentServer().Add(DownloadRouteOf(ResListKind::Main, file), route);
    }
    Start(DownloadKind::Bundle, "A");
    Start(DownloadKind::Bundle, "B");
    Start(DownloadKind::Bundle, "C");
    ASSERT_TRUE(WaitForTransfers(1));
    for (int i = 0; i < 20; ++i)
    {
        ASSERT_FALSE(DownloadMgr::get_Instance()->Update())
            << System::String::ToUtf8(DownloadMgr::get_Instance()->GetErrorText());
        Frame();
    }
    EXPECT_EQ(m_Recorder->log, (std::vector<std::string>{"C:2:ok:save"}));
    ContentServer().Release();
    ASSERT_TRUE(WaitForTransfers(3));
    ASSERT_TRUE(PumpUntilDone());
    EXPECT_EQ(m_Recorder->log, (std::vector<std::string>{"C:2:ok:save", "A:2:ok:save", "B:2:ok:save"}));
}

// A 404 for one file cancels every task at the next pump, which answers true and sets
// DownloadFailed; the other file's callback is never called.
TEST_F(DownloadTest, AnHttpErrorCancelsEverythingAndSetsDownloadFailed)
{
    LoopbackHttpServer::Route held = Body(ChunkStreamBytes(std::string(4000, 'h')));
    held.holdAfter = 10;
    ContentServer().Add(DownloadRouteOf(ResListKind::Main, "held.assetbundle"), held);
    Start(DownloadKind::Bundle, "held");
    Start(DownloadKind::Full, "absent");
    ASSERT_TRUE(PumpUntilDone());
    EXPECT_EQ(ResUpdateMgr::GetFailState(), static_cast<int32_t>(ResFailState::DownloadFailed));
    EXPECT_TRUE(DownloadMgr::get_Instance()->IsFailed());
    EXPECT_NE(System::String::ToUtf8(DownloadMgr::get_Instance()->GetErrorText()).find("(404)"), std::string::npos);
    EXPECT_EQ(DownloadMgr::get_Instance()->GetTaskCount(), 0);
    ContentServer().Release();
    for (int i = 0; i < 20; ++i)
        Frame();
    EXPECT_TRUE(m_Recorder->log.empty());
}

// Unpacks that cannot complete fail the download instead of holding every later file back: an
// empty body (no temporary file), a damaged pack, a pack entry named to leave the folder; a
// group name that would leave the folder is refused before any request.
TEST_F(DownloadTest, FailedUnpacksAndRefusedNamesSetDownloadFailed)
{
    struct Case
    {
        const char* label;
        std::string body;
        std::string errorPart;
    };
    const std::vector<Case> cases = {
        {"empty", "", "Could not find file"},
        {"damaged", "not a pack at all", "damaged"},
        {"escaping", PackBytes({{"../outside.bin", "x"}}, m_Folder + "/scratch"), "Refused pack entry name"},
        {"absolute", PackBytes({{"/tmp/outside.bin", "x"}}, m_Folder + "/scratch"), "Refused pack entry name"},
        {"backslash", PackBytes({{"a\\b.bin", "x"}}, m_Folder + "/scratch"), "Refused pack entry name"},
        {"nul", PackBytes({{std::string("a\0b", 3), "x"}}, m_Folder + "/scratch"), "Refused pack entry name"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        DownloadMgr::DestroyInstance();
        ResUpdateMgr::SetFailState(0);
        ContentServer().Add(DownloadRouteOf(ResListKind::Patch, std::string(c.label) + ".pack"), Body(c.body));
        Start(DownloadKind::Patch, c.label);
        ASSERT_TRUE(PumpUntilDone());
        EXPECT_EQ(ResUpdateMgr::GetFailState(), static_cast<int32_t>(ResFailState::DownloadFailed));
        EXPECT_NE(System::String::ToUtf8(DownloadMgr::get_Instance()->GetErrorText()).find(c.errorPart), std::string::npos)
            << System::String::ToUtf8(DownloadMgr::get_Instance()->GetErrorText());
    }
    EXPECT_FALSE(std::filesystem::exists(m_Folder + "/../outside.bin"));
    EXPECT_FALSE(std::filesystem::exists("/tmp/outside.bin"));
    EXPECT_TRUE(m_Recorder->log.empty());

    for (const char* name : {"../up", "/abs", "a\\b", ""})
    {
        SCOPED_TRACE(name);
        DownloadMgr::DestroyInstance();
        ResUpdateMgr::SetFailState(0);
        const size_t before = ContentServer().Requests().size();
        Start(DownloadKind::Full, name);
        ASSERT_TRUE(PumpUntilDone());
        EXPECT_EQ(ResUpdateMgr::GetFailState(), static_cast<int32_t>(ResFailState::DownloadFailed));
        EXPECT_EQ(ContentServer().Requests().size(), before);
    }
}

// A pack's transfer may bring its listed size and the settings' margin, and take the settings'
// time in all: a body over the cap (with and without a length in its head, and a pack without a
// listed size against the bundles' cap) and a body that stalls fail the download, and the error
// names the limit that ended it.
TEST_F(DownloadTest, PackTransfersAreBoundedByTheirListedSizeAndATotalTime)
{
    const uint64_t margin = ContentSettings::packMarginBytes;
    const uint64_t bundleCap = ContentSettings::bundleMaxBytes;
    const int64_t total = ContentSettings::packTransferMilliseconds;
    ContentSettings::packMarginBytes = 100;
    ContentSettings::bundleMaxBytes = 2000;
    ContentSettings::packTransferMilliseconds = 300;
    struct Case
    {
        const char* label;
        int64_t listed;
        size_t bodyBytes;
        bool sendLength;
        long long holdAfter;
        std::string errorPart;
    };
    const std::vector<Case> cases = {
        {"longer", 1000, 5000, false, -1, "cap of 1100 bytes"},
        {"claimed", 1000, 5000, true, -1, "cap of 1100 bytes"},
        {"unlisted", 0, 5000, false, -1, "cap of 2000 bytes"},
        {"stalled", 1000, 1000, true, 10, "300 ms in all"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        DownloadMgr::DestroyInstance();
        ResUpdateMgr::SetFailState(0);
        LoopbackHttpServer::Route route = Body(std::string(c.bodyBytes, 'p'));
        route.sendLength = c.sendLength;
        route.holdAfter = c.holdAfter;
        ContentServer().Add(DownloadRouteOf(ResListKind::Full, std::string(c.label) + ".pack"), route);
        Start(DownloadKind::Full, c.label, c.listed);
        ASSERT_TRUE(PumpUntilDone());
        EXPECT_EQ(ResUpdateMgr::GetFailState(), static_cast<int32_t>(ResFailState::DownloadFailed));
        EXPECT_NE(System::String::ToUtf8(DownloadMgr::get_Instance()->GetErrorText()).find(c.errorPart), std::string::npos)
            << System::String::ToUtf8(DownloadMgr::get_Instance()->GetErrorText());
    }
    EXPECT_TRUE(m_Recorder->log.empty());
    ContentSettings::packMarginBytes = margin;
    ContentSettings::bundleMaxBytes = bundleCap;
    ContentSettings::packTransferMilliseconds = total;
}
