// Test support of the network client: connecting NetClient to a LoopbackGameServer, the frame
// step of the main component (GameMain::RunFrame: clock, receive, dispatch, pending requests)
// repeated until a condition holds or the time runs out, managed byte helpers and the engine
// platform id the process reports. Main thread.
#pragma once

#include "engine/scripting/InternalCallRegistration.h"
#include "game/net/ConnectCallback.h"
#include "game/net/NetClient.h"
#include "game/net/PacketCodec.h"
#include "game/world/main/GameMain.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/Net/Sockets/Socket.h"
#include "platform/runtime/System/String.h"
#include "tools/frames/FaultyGameProxy.h"
#include "tools/frames/LoopbackGameServer.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace NetTest
{
// The platform id Application.platform reports once InstallTestPlatform ran: the iPhone player
// (8) unless a test sets another.
inline int32_t& TestPlatformId()
{
    static int32_t id = 8;
    return id;
}

inline int32_t ReportTestPlatform()
{
    return TestPlatformId();
}

// The engine caches an internal call at its first use: install before the first frame step.
inline void InstallTestPlatform()
{
    RegisterInternalCall("NuvraEngine.Application::get_platform", reinterpret_cast<const void*>(&ReportTestPlatform));
}

inline bool& ConnectOutcome()
{
    static bool outcome = false;
    return outcome;
}

inline int32_t& ConnectCalls()
{
    static int32_t calls = 0;
    return calls;
}

inline void RecordConnect(bool connected)
{
    ConnectOutcome() = connected;
    ++ConnectCalls();
}

// A callback that records its outcome in ConnectOutcome / ConnectCalls.
inline ConnectCallback* ConnectRecorder()
{
    return static_cast<ConnectCallback*>(System::Delegate::Of<&RecordConnect>(Runtime::ClassOf<ConnectCallback>(), nullptr));
}

// NetClient connected to the server (which must be started); true once the server took this
// connection as its client (an earlier client that has left may not be noticed yet).
inline bool ConnectLoopback(LoopbackGameServer& server)
{
    ConnectCalls() = 0;
    const uint64_t accepted = server.GetAcceptCount();
    NetClient::Connect(System::String::NewUtf8("127.0.0.1"), server.GetPort(), true, ConnectRecorder());
    return ConnectCalls() == 1 && ConnectOutcome() && server.WaitForClientAfter(accepted, 1000);
}

// NetClient connected to the server behind the faulty proxy (both started); true once the proxy
// took the connection.
inline bool ConnectThrough(const FaultyGameProxy& proxy)
{
    ConnectCalls() = 0;
    NetClient::Connect(System::String::NewUtf8("127.0.0.1"), proxy.GetPort(), true, ConnectRecorder());
    return ConnectCalls() == 1 && ConnectOutcome();
}

// One frame step of the main component; frameTime is what the pending requests' clocks lose
// (0: the requests do not age).
inline void PumpOnce(float frameTime = 0.0f)
{
    GameMain::RunFrame(frameTime);
}

// Frame steps until done() holds (checked after each step) or ms milliseconds passed; answers
// done(). The default limit is a guard against a hang: what a test waits for takes milliseconds.
inline bool PumpUntil(const std::function<bool()>& done, int32_t ms = 10000, float frameTime = 0.0f)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (true)
    {
        PumpOnce(frameTime);
        if (done())
            return true;
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

// Waits (without pumping) until the client's socket has at least count bytes to read (the default
// limit a guard against a hang).
inline bool WaitForAvailable(int32_t count, int32_t ms = 10000)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < deadline)
    {
        if (NetClient::IsConnected() && NetClient::GetSocket()->get_Available() >= count)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

inline System::ArrayOf<uint8_t>* ManagedBytes(const std::vector<uint8_t>& bytes)
{
    auto* array = System::ArrayOf<uint8_t>::New(static_cast<int32_t>(bytes.size()));
    if (!bytes.empty())
        std::memcpy(array->Data(), bytes.data(), bytes.size());
    return array;
}

// The bytes data[position .. length) of a reader.
inline std::vector<uint8_t> ReaderBytes(const PacketReader& reader)
{
    if (reader.data == nullptr || reader.length <= reader.position)
        return {};
    return std::vector<uint8_t>(reader.data->Data() + reader.position, reader.data->Data() + reader.length);
}

// The bytes written into the body buffer so far.
inline std::vector<uint8_t> BodyBytes()
{
    return ReaderBytes(PacketCodec::GetBody());
}
// The next frame the client (on this thread) sent to the server within a second, as
// "group/subtype: bytes" (the bytes in hex, "01 ff", or in decimal), or "none" as soon as
// everything it sent has arrived without another frame.
inline std::string NextSentFrame(LoopbackGameServer& server, bool hex = true)
{
    auto frame = server.ReadSentFrame(1000);
    if (!frame)
        return "none";
    std::string text = std::to_string(frame->group) + "/" + std::to_string(frame->subtype) + ":";
    char digits[4];
    for (uint8_t byte : frame->body)
    {
        if (hex)
        {
            std::snprintf(digits, sizeof digits, " %02x", byte);
            text += digits;
        }
        else
            text += " " + std::to_string(byte);
    }
    return text;
}

} // namespace NetTest
