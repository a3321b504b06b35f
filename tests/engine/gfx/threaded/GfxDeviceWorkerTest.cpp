#include "engine/gfx/threaded/GfxDeviceWorker.h"

#include "engine/gfx/device/GeometryJobData.h"
#include "engine/gfx/device/GfxDevice.h"
#include "engine/gfx/device/GfxDeviceCreation.h"
#include "engine/gfx/threaded/GfxCommandStream.h"
#include "engine/gfx/threaded/ThreadedResources.h"
#include "tests/engine/core/Logging/ConsoleCapture.h"
#include "tests/engine/gfx/threaded/RecordingRealDevice.h"
#include "tools/gfxthread/DeviceCommandWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstring>

namespace
{
// A worker on its render thread over a 64 KiB ring, fed by the device-command writer.
class WorkerTest : public testing::Test
{
protected:
    WorkerTest() : stream(ThreadedStreamBuffer::kModeThreaded, 1 << 16), writer(stream)
    {
        InstallRecordingRealDevice();
        worker = CreateGfxDeviceWorker(4, &stream);
        real = static_cast<RecordingRealDevice*>(worker->Start(kGfxRendererOpenGLES3x, true, false));
    }
    ~WorkerTest() override
    {
        writer.Quit().Submit();
        worker->WaitForSignal();
        worker->~GfxDeviceWorker();
        FreeMemory(worker, kMemGfxDevice);
        SetGLESGfxDeviceCreator(nullptr);
    }
    // Waits until the worker has executed everything written so far.
    void Sync()
    {
        writer.Id(kGfxCmdFinishRendering).Submit();
        worker->WaitForSignal();
        // The last line is the device's answer to the wait itself.
        ASSERT_EQ(real->Log().back(), "FinishRendering");
        real->DropLastLine();
    }

    ThreadedStreamBuffer stream;
    DeviceCommandWriter writer;
    GfxDeviceWorker* worker = nullptr;
    RecordingRealDevice* real = nullptr;
};

TEST_F(WorkerTest, EachSignalledPresentMeetsOneWait)
{
    ASSERT_NE(real, nullptr);
    ASSERT_TRUE(worker->IsThreaded());
    for (uint32_t frame = 1; frame <= 3; ++frame)
    {
        writer.Frame(true, frame).Submit();
        worker->WaitForPresentDone();
    }
    // A present without the flag signals nothing: the fence after it is what this side waits on.
    writer.Frame(false, 4).Fence().Submit();
    worker->WaitOnCPUFence(1);
    Sync();
    EXPECT_EQ(real->Count("BeginFrame"), 4);
    EXPECT_EQ(real->Count("PresentFrame"), 4);
}

TEST_F(WorkerTest, FencesAreReachedAcrossTheCounterWrap)
{
    worker->SetFenceCounterForTest(INT32_MAX - 1);
    // A fence already reached returns at once.
    worker->WaitOnCPUFence(INT32_MAX - 2);
    writer.Fence().Fence().Fence().Submit();
    worker->WaitOnCPUFence(INT32_MAX);
    const int32_t afterWrap = static_cast<int32_t>(static_cast<uint32_t>(INT32_MAX) + 2u);
    worker->WaitOnCPUFence(afterWrap);
    EXPECT_EQ(worker->GetFenceCounter(), afterWrap);
}

TEST_F(WorkerTest, UnhandledIdsAreReportedAndSkippedByTheirSize)
{
    ConsoleCapture capture;
    writer.Viewport(RectInt{1, 1, 2, 2}).Id(10002).Id(10093).Id(10126).Viewport(RectInt{3, 4, 5, 6}).Submit();
    Sync();
    EXPECT_TRUE(capture.Contains("Gfx command not handled: 10002 (Last command: 10023)"));
    EXPECT_TRUE(capture.Contains("Gfx command not handled: 10093 (Last command: 10002)"));
    EXPECT_TRUE(capture.Contains("Gfx command not handled: 10126 (Last command: 10093)"));
    const std::vector<std::string> log = real->Log();
    EXPECT_NE(std::find(log.begin(), log.end(), "SetViewport 3 4 5 6"), log.end())
        << "the command after the skipped ones is read at its start";
}

// A block of half the ring travels in place; a larger one, even one larger than the whole ring,
// in pieces the worker copies as they come.
TEST_F(WorkerTest, DataBlocksArriveWholeInPlaceOrInPieces)
{
    const uint32_t half = stream.GetBufferSize() / 2;
    for (const uint32_t size : {half, half + 1, 3 * half})
    {
        std::vector<uint8_t> bytes(size);
        uint32_t sum = 0;
        for (uint32_t i = 0; i < size; ++i)
        {
            bytes[i] = static_cast<uint8_t>(i * 13 + size);
            sum = sum * 31u + bytes[i];
        }
        writer.UploadTexture2D(40, bytes.data(), size).Submit();
        Sync();
        EXPECT_EQ(real->Log().back(), "UploadTexture2D 40 1x1 " + std::to_string(size) + " sum " + std::to_string(sum))
            << size;
    }
}

TEST_F(WorkerTest, OwnershipHandOverLeavesTheDeviceIdle)
{
    writer.Id(kGfxCmdAcquireThreadOwnership).Submit();
    worker->WaitForSignal();
    const size_t before = real->Log().size();
    // While the device is handed over, nothing else arrives at it from the worker.
    EXPECT_EQ(real->Log().back(), "ReleaseThreadOwnership");
    writer.Id(kGfxCmdReleaseThreadOwnership).Submit();
    worker->WaitForSignal();
    EXPECT_EQ(real->Log().size(), before + 1);
    EXPECT_EQ(real->Log().back(), "AcquireThreadOwnership");
}
void FillWithNines(GeometryJobOutput* output)
{
    memset(output->vertices, 9, 4);
}

// The jobs map the real buffer behind the proxy on the render thread; each fence slot ends its own
// job once (a second end, or the end of all, leaves it alone), and ending all ends the rest.
TEST_F(WorkerTest, GeometryJobsEndBySlotOnTheRealDevice)
{
    auto* proxy = new ThreadedVertexBuffer();
    writer.IdWithAddress(kGfxCmdCreateVertexBuffer, proxy);
    GeometryJobOutput outputs[2];
    GeometryJobData jobs[2];
    for (int i = 0; i < 2; ++i)
    {
        jobs[i].fence = static_cast<uint32_t>(i + 1) | (3u << 24);
        jobs[i].output = &outputs[i];
        jobs[i].vertexBuffer = proxy;
        jobs[i].vertexOffset = 4 * i;
        jobs[i].vertexSize = 4;
    }
    writer.GeometryJobs(&FillWithNines, jobs, 2).EndGeometryJob(2).EndGeometryJob(2).Submit();
    Sync();
    const auto count = [&](const std::string& line) {
        const std::vector<std::string> log = real->Log();
        return std::count(log.begin(), log.end(), line);
    };
    EXPECT_EQ(count("BeginVertexBufferWrite 0 4"), 1);
    EXPECT_EQ(count("BeginVertexBufferWrite 4 4"), 1);
    EXPECT_EQ(count("EndVertexBufferWrite 4 9 9 9 9"), 1);
    writer.EndAllGeometryJobs().EndGeometryJob(1).Submit();
    Sync();
    EXPECT_EQ(count("EndVertexBufferWrite 4 9 9 9 9"), 2);
    writer.IdWithAddress(kGfxCmdDeleteVertexBuffer, proxy).Submit();
    Sync();
}
// The frame time the worker reports leaves out the time it waited for commands: here 20 ms in
// which the client wrote nothing.
TEST_F(WorkerTest, FrameTimeLeavesOutWaitsForCommands)
{
    writer.Id(kGfxCmdBeginStatsTiming).Submit();
    const auto start = std::chrono::steady_clock::now();
    while (std::chrono::steady_clock::now() - start < std::chrono::milliseconds(20))
    {
    }
    writer.Id(kGfxCmdEndStatsTiming).Id(kGfxCmdFetchFrameStats);
    Sync();
    GfxDeviceStats stats;
    worker->GetLastFrameStats(stats);
    EXPECT_GE(stats.frameTime, 0.0f);
    EXPECT_LT(stats.frameTime, 0.010f);
}
} // namespace
