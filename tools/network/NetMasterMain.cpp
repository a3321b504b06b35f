// nuvra-netmaster [-host <address>] [-port <number>] [-seconds <n>]: runs the master server of
// legacy networking (`NetMasterServer`): game servers publish their rows, clients query the host
// lists. Listens on the host (default 127.0.0.1) and port (default 0: an ephemeral one), prints
// "nuvra-netmaster: serving at <host>:<port>" once listening, serves until SIGINT or SIGTERM or the
// seconds (default 600), then prints how many requests it answered.
// Exit codes: 0 after serving, 1 when it cannot listen, 2 for bad arguments.
#include "engine/core/Utilities/ProgramOptions.h"
#include "tools/network/NetMasterServer.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <string>

namespace
{
volatile std::sig_atomic_t g_Stop = 0;

void StopServing(int)
{
    g_Stop = 1;
}

const ProgramOption kNetMasterOptions[] = {
    {"host", "address", "the IPv4 address to listen on (default 127.0.0.1)"},
    {"port", "number", "the UDP port to listen on, 0 for any free one (default 0)"},
    {"seconds", "n", "how long to serve, 1 to 86400 (default 600)"},
};
const ProgramCommandLine kNetMasterLine{
    "nuvra-netmaster", "usage: nuvra-netmaster [-host <address>] [-port <number>] [-seconds <n>]",
    "Runs the master server of legacy networking: host registrations and host lists.", kNetMasterOptions, 3};
} // namespace

int main(int argc, char** argv)
{
    ProgramArguments arguments;
    const int status = FinishProgramArguments(kNetMasterLine, arguments, arguments.Read(kNetMasterLine, argc, argv));
    if (status >= 0)
        return status;
    if (!arguments.Positionals().empty())
        return ProgramUsageError(kNetMasterLine, "unexpected argument \"" + arguments.Positionals()[0] + "\"");
    int64_t port = 0;
    const std::string* portText = arguments.Value("port");
    if (portText != nullptr && !ParseProgramNumber(*portText, 0, 65535, port))
        return ProgramUsageError(kNetMasterLine, arguments.Spelling("port") + " needs a number from 0 to 65535, not \"" +
                                                     *portText + "\"");
    int64_t seconds = 600;
    const std::string* secondsText = arguments.Value("seconds");
    if (secondsText != nullptr && !ParseProgramNumber(*secondsText, 1, 86400, seconds))
        return ProgramUsageError(kNetMasterLine, arguments.Spelling("seconds") + " needs a number from 1 to 86400, not \"" +
                                                     *secondsText + "\"");
    const std::string* hostText = arguments.Value("host");
    const std::string host = hostText != nullptr ? *hostText : "127.0.0.1";

    NetMasterServer server;
    if (!server.Start(host.c_str(), uint16_t(port)))
    {
        std::fprintf(stderr, "nuvra-netmaster: cannot listen on %s:%lld\n", host.c_str(), static_cast<long long>(port));
        return 1;
    }
    std::signal(SIGINT, &StopServing);
    std::signal(SIGTERM, &StopServing);
    std::printf("nuvra-netmaster: serving at %s:%u\n", host.c_str(), static_cast<unsigned>(server.GetPort()));
    std::fflush(stdout);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (!g_Stop && std::chrono::steady_clock::now() < deadline)
    {
        server.WaitForTraffic(50);
        server.Pump();
    }
    std::printf("nuvra-netmaster: %d requests answered\n",
                server.GetUpdateCount() + server.GetQueryCount() + server.GetRemoveCount());
    server.Stop();
    return 0;
}
