// FaultyGameProxy: a game server gone bad, for tests: a relay on 127.0.0.1 (an ephemeral port)
// in front of a game server on this machine (127.0.0.1:<port>, the loopback world's), one client
// at a time. What the client sends reaches the server unchanged; what the server sends is cut
// into its frames (ED B3, 16-bit total length; bytes that are not a frame pass as they come) and
// handed on by the fault:
// - kNone: as they come;
// - kTruncate: the frames up to the given count whole, then half of the next and the connection
//   closed;
// - kReset: the frames up to the count, then the connection reset (no orderly close);
// - kStall: the frames up to the count, then nothing more while the connection stays open;
// - kDrip: every byte alone, a millisecond apart;
// - kFlood: the frames up to the count, then kFloodFrames frames of an id the game knows and
//   no handler of it takes (15/26) ahead of everything that follows;
// - kDuplicate: every frame twice;
// - kReorder: the frames swapped in pairs (a frame left alone goes on after a tenth of a
//   second).
// The relay thread ends with Stop (or the destructor); every call may come from any thread.
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

class FaultyGameProxy
{
public:
    enum class Fault
    {
        kNone,
        kTruncate,
        kReset,
        kStall,
        kDrip,
        kFlood,
        kDuplicate,
        kReorder,
    };
    static constexpr int32_t kFloodFrames = 20000;
    static constexpr uint8_t kFloodGroup = 15;
    static constexpr uint8_t kFloodSubtype = 26;

    FaultyGameProxy() = default;
    FaultyGameProxy(const FaultyGameProxy&) = delete;
    FaultyGameProxy& operator=(const FaultyGameProxy&) = delete;
    ~FaultyGameProxy();

    // Listens and relays to 127.0.0.1:serverPort with the fault after `frames` whole frames (the
    // faults that wait for a count); false when nothing could listen.
    bool Start(uint16_t serverPort, Fault fault, int32_t frames = 0);
    void Stop();
    uint16_t GetPort() const { return m_Port; }
    // The server's frames handed to the client so far (whole ones, the flood's included).
    int32_t GetFramesRelayed() const { return m_Relayed; }

private:
    void Relay();
    // Hands the frames complete in m_Pending on; false once the fault closed the connection.
    bool HandOn(int client, bool flush);
    bool SendAll(int client, const uint8_t* bytes, size_t count);

    Fault m_Fault = Fault::kNone;
    int32_t m_FaultAfter = 0;
    uint16_t m_ServerPort = 0;
    uint16_t m_Port = 0;
    int m_Listener = -1;
    std::atomic<bool> m_Stopping{false};
    std::atomic<int32_t> m_Relayed{0};
    std::thread m_Thread;
    // Relay thread only: the server's bytes not handed on yet, a frame held for reordering.
    std::vector<uint8_t> m_Pending;
    std::vector<uint8_t> m_Held;
    bool m_Stalled = false;
};
