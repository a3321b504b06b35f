// nuvra-netprobe against the loopback game server: it connects, prints a line per dispatched
// packet, and its handlers answer the server (the session token of 1/51 comes back).
#include "tests/support/ShellQuoted.h"
#include "tools/frames/FrameWriter.h"
#include "tools/frames/LoopbackGameServer.h"
#include "tools/frames/LoopbackGameWorld.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <future>
#include <string>

namespace
{
// The tool is found from the running test binary's own directory, so the working directory does
// not matter. The joined path is normalized, then quoted because RunTool hands its command to a
// shell.
std::string NetProbeTool()
{
    return ShellQuoted((std::filesystem::read_symlink("/proc/self/exe").parent_path() / NUVRA_NETPROBE_TOOL_PATH)
                           .lexically_normal()
                           .string());
}

// Runs the command; answers its standard output and exit status.
std::pair<std::string, int> RunTool(const std::string& command)
{
    std::string output;
    // Only standard output comes through the pipe; standard error stays the test's own unless the
    // command redirects it.
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
        return {output, -1};
    char buffer[4096];
    size_t count;
    // Reads until the tool closes its output, which also keeps a full pipe from blocking it. The
    // count is passed on because the buffer has no terminating zero.
    while ((count = fread(buffer, 1, sizeof(buffer), pipe)) > 0)
        output.append(buffer, count);
    // pclose waits for the command and gives a wait status, not an exit code: an exit with 2 is
    // unpacked to 2, and an abnormal end gives -1, as a failed popen does.
    const int status = pclose(pipe);
    return {output, WIFEXITED(status) ? WEXITSTATUS(status) : -1};
}
} // namespace

TEST(NetProbeToolTest, PrintsDispatchedPacketsAndItsHandlersAnswer)
{
    LoopbackGameServer server;
    ASSERT_TRUE(server.Start());
    // RunTool blocks until the tool exits, so it runs on a second thread while this one plays the
    // server. If an assertion returns early, the future's destructor still waits for the tool, and
    // the server, declared before it, outlives that wait.
    auto run = std::async(std::launch::async, [&server] {
        return RunTool(NetProbeTool() + " 127.0.0.1 " + std::to_string(server.GetPort()) + " -frames 45");
    });
    // The keep-alive's answer brings a scripted event-script reply (a tip of code 3).
    server.SetScriptedReply(1, 51, {FrameWriter::Frame(18, 29, {3})});
    ASSERT_TRUE(server.WaitForClient(10000));
    ASSERT_TRUE(server.SendFrame(15, 26, {1, 2, 3}));
    // 16909060 is 0x01020304, written low byte first, so the echoed body expected below is 04 03
    // 02 01.
    ASSERT_TRUE(server.SendFrame(1, 51, FrameWriter().PutUInt32(16909060).Body()));
    const auto reply = server.ReadFrame(5000);
    const auto [output, status] = run.get();
    EXPECT_EQ(status, 0);
    EXPECT_NE(output.find("connected to 127.0.0.1:"), std::string::npos) << output;
    // The last number is the body's length: three bytes here, four for the UInt32 of 1/51, one for
    // the scripted 18/29.
    EXPECT_NE(output.find("packet 15/26 3\n"), std::string::npos) << output;
    EXPECT_NE(output.find("packet 1/51 4\n"), std::string::npos) << output;
    EXPECT_NE(output.find("packet 18/29 1\n"), std::string::npos) << output;
    ASSERT_TRUE(reply.has_value());
    EXPECT_EQ(reply->group, 1);
    EXPECT_EQ(reply->subtype, 51);
    EXPECT_EQ(reply->body, (std::vector<uint8_t>{0x04, 0x03, 0x02, 0x01}));
}

TEST(NetProbeToolTest, PlaysOneBattleOfTheLoopbackWorldToItsResult)
{
    LoopbackGameServer server;
    ASSERT_TRUE(server.Start());
    // Must exist before the tool starts: this thread then sits in RunTool and cannot answer the
    // requests itself.
    LoopbackGameWorld world(server, GameWorldConfig{});
    const auto [output, status] =
        RunTool(NetProbeTool() + " 127.0.0.1 " + std::to_string(server.GetPort()) + " -battle 70001 -frames 3000");
    EXPECT_EQ(status, 0);
    // The world's answer, the fight on the device, the report and the world's result.
    const char* lines[] = {"packet 5/100 11\n", "packet 5/1 9\n", "packet 5/35 280\n", "packet 5/30 0\n",
                           "battle over after round ", "packet 5/2 2\n", "Battle: stage 70001 result 1 rounds "};
    size_t at = 0;
    for (const char* line : lines)
    {
        // Each search starts at the previous match, so the texts must appear in this order, with
        // other output allowed between them.
        const size_t found = output.find(line, at);
        ASSERT_NE(found, std::string::npos) << line << " in\n" << output;
        // Staying on the match is enough here because no two of the texts are equal.
        at = found;
    }
    const std::vector<std::string> log = world.GetLog();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0], "5/1 battle 70001: started");
    // rfind from position 0 tests for a prefix only, leaving the elapsed value free to vary.
    EXPECT_EQ(log[1].rfind("5/2 report: 0 commands, elapsed ", 0), 0u) << log[1];
}

// The wave stage: the monster waves in place of the opponent's list, one report per wave, the
// world's next wave after the first and its result after the second.
TEST(NetProbeToolTest, PlaysTheWaveStageOfTheLoopbackWorldWaveByWave)
{
    LoopbackGameServer server;
    ASSERT_TRUE(server.Start());
    LoopbackGameWorld world(server, GameWorldConfig{});
    const auto [output, status] =
        RunTool(NetProbeTool() + " 127.0.0.1 " + std::to_string(server.GetPort()) + " -battle 70002 -frames 3000");
    EXPECT_EQ(status, 0);
    const char* lines[] = {"packet 5/35 280\n",         "packet 5/31 8\n", "packet 5/30 0\n",
                           "battle over after round ", "packet 5/2 1\n",  "battle over after round ",
                           "packet 5/2 2\n",           "Battle: stage 70002 result 1 rounds "};
    size_t at = 0;
    for (const char* line : lines)
    {
        const size_t found = output.find(line, at);
        ASSERT_NE(found, std::string::npos) << line << " in\n" << output;
        // One past the match, because "battle over after round " is listed twice and the second
        // search must find a later line.
        at = found + 1;
    }
    // The loop has already proved a first 5/35 line, so this search begins just behind it and must
    // find no second.
    EXPECT_EQ(output.find("packet 5/35 280\n", output.find("packet 5/35 280\n") + 1), std::string::npos)
        << "no opponent's list: " << output;
    const std::vector<std::string> log = world.GetLog();
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[0], "5/1 battle 70002: started, 2 waves");
}

TEST(NetProbeToolTest, RefusedConnectionsAndBadArgumentsEndWithTheirCodes)
{
    LoopbackGameServer server;
    ASSERT_TRUE(server.Start());
    // The port is read while the server runs and used after it stops, so nothing of this test
    // listens there.
    const std::string port = std::to_string(server.GetPort());
    server.Stop();
    const auto [refusedOutput, refused] = RunTool(NetProbeTool() + " 127.0.0.1 " + port + " -frames 1");
    EXPECT_EQ(refused, 1);
    EXPECT_NE(refusedOutput.find("message 7:"), std::string::npos) << refusedOutput;
    // Bad arguments end with 2, which tells them apart from the 1 of a refused connection.
    EXPECT_EQ(RunTool(NetProbeTool() + " 127.0.0.1 0 2>/dev/null").second, 2);
    EXPECT_EQ(RunTool(NetProbeTool() + " 127.0.0.1 80 -count 3 2>/dev/null").second, 2);
}
