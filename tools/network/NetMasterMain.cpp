// nuvra-netmaster [-host <address>] [-port <number>] [-proxyPort <number>] [-testerPort <number>]
// [-seconds <n>]: runs the master server of legacy networking (`NetMasterServer`): game servers
// publish their rows, clients query the host lists, and NAT punch-through is facilitated. Listens
// on the host (default 127.0.0.1) and port (default 0: an ephemeral one), prints
// "nuvra-netmaster: serving at <host>:<port>" once listening; with -proxyPort also runs the relay
// proxy (`NetRelayProxy`, "nuvra-netmaster: relay proxy at <host>:<port>"), with -testerPort the
// connection tester (`NetConnectionTester`, "nuvra-netmaster: connection tester at <host>:<port>"),
// on the same host. Serves until SIGINT or SIGTERM or the seconds (default 600), then prints how
// many requests it answered.
// Exit codes: 0 after serving, 1 when it cannot listen, 2 for bad arguments.
#include "engine/core/Utilities/ProgramOptions.h"
#include "tools/network/NetConnectionTester.h"
#include "tools/network/NetMasterServer.h"
#include "tools/network/NetRelayProxy.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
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
    {"proxyPort", "number", "also run the relay proxy on this UDP port, 0 for any free one"},
    {"testerPort", "number", "also run the connection tester on this UDP port, 0 for any free one"},
    {"seconds", "n", "how long to serve, 1 to 86400 (default 600)"},
};
const ProgramCommandLine kNetMasterLine{
    "nuvra-netmaster",
    "usage: nuvra-netmaster [-host <address>] [-port <number>] [-proxyPort <number>] [-testerPort <number>] "
    "[-seconds <n>]",
    "Runs the master server of legacy networking: host registrations and host lists.", kNetMasterOptions, 5};
} // namespace

int main(int argc, char** argv)
{
    ProgramArguments arguments;
    const int status = FinishProgramArguments(kNetMasterLine, arguments, arguments.Read(kNetMasterLine, argc, argv));
    if (status >= 0)
        return status;
    if (!arguments.Positionals().empty())
        return ProgramUsageError(kNetMasterLine, "unexpected argument \"" + arguments.Positionals()[0] + "\"");
    // -1: the option is absent.
    int64_t ports[3] = {0, -1, -1};
    const char* const portNames[3] = {"port", "proxyPort", "testerPort"};
    for (int i = 0; i < 3; ++i)
    {
        const std::string* portText = arguments.Value(portNames[i]);
        if (portText != nullptr && !ParseProgramNumber(*portText, 0, 65535, ports[i]))
            return ProgramUsageError(kNetMasterLine, arguments.Spelling(portNames[i]) +
                                                         " needs a number from 0 to 65535, not \"" + *portText + "\"");
    }
    const int64_t port = ports[0];
    int64_t seconds = 600;
    const std::string* secondsText = arguments.Value("seconds");
    if (secondsText != nullptr && !ParseProgramNumber(*secondsText, 1, 86400, seconds))
        return ProgramUsageError(kNetMasterLine, arguments.Spelling("seconds") + " needs a number from 1 to 86400, not \"" +
                                                     *secondsText + "\"");
    const std::string* hostText = arguments.Value("host");
    const std::string host = hostText != nullptr ? *hostText : "127.0.0.1";

    // The socket's own reason, read before anything else can change errno.
    const auto cannotListen = [&host](const char* what, int64_t on) {
        const int reason = errno;
        std::fprintf(stderr, "nuvra-netmaster: cannot listen on %s:%lld for the %s: %s\n", host.c_str(),
                     static_cast<long long>(on), what, reason != 0 ? std::strerror(reason) : "the address was refused");
        return 1;
    };
    NetMasterServer server;
    errno = 0;
    if (!server.Start(host.c_str(), uint16_t(port)))
        return cannotListen("master server", port);
    NetRelayProxy proxy;
    NetConnectionTester tester;
    errno = 0;
    if (ports[1] >= 0 && !proxy.Start(host.c_str(), uint16_t(ports[1])))
        return cannotListen("relay proxy", ports[1]);
    errno = 0;
    if (ports[2] >= 0 && !tester.Start(host.c_str(), uint16_t(ports[2])))
        return cannotListen("connection tester", ports[2]);
    std::signal(SIGINT, &StopServing);
    std::signal(SIGTERM, &StopServing);
    std::printf("nuvra-netmaster: serving at %s:%u\n", host.c_str(), static_cast<unsigned>(server.GetPort()));
    if (ports[1] >= 0)
        std::printf("nuvra-netmaster: relay proxy at %s:%u\n", host.c_str(), static_cast<unsigned>(proxy.GetPort()));
    if (ports[2] >= 0)
        std::printf("nuvra-netmaster: connection tester at %s:%u\n", host.c_str(),
                    static_cast<unsigned>(tester.GetPort()));
    std::fflush(stdout);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (!g_Stop && std::chrono::steady_clock::now() < deadline)
    {
        // The three share the wait: each socket is polled in turn.
        server.WaitForTraffic(ports[1] < 0 && ports[2] < 0 ? 50 : 10);
        server.Pump();
        proxy.Pump();
        tester.Pump();
    }
    std::printf("nuvra-netmaster: %d requests answered\n",
                server.GetUpdateCount() + server.GetQueryCount() + server.GetRemoveCount());
    server.Stop();
    proxy.Stop();
    tester.Stop();
    return 0;
}
