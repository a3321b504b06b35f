// LoopbackGameServer: the project's own game server for tests and demo runs: a TCP listener on
// 127.0.0.1 with an ephemeral port (port 0), one client at a time (a newer connection replaces
// the older one). A service thread accepts and collects every byte the client sends; the
// owner's thread sends bytes or frames to the client. Frames the client sent are read back
// with ReadFrame. A table of scripted replies answers on its own: each frame the client sends
// whose (group, subtype) has an entry is answered, from the service thread, with the entry's
// frames in order (every time it arrives); a reply rule of the id, when set, answers instead with
// the frames it returns for the frame received (the rule runs on the service thread with the
// server's lock held: it must not call the server). Frames read with ReadFrame are not affected.
// Stop
// (or the destructor) closes everything and joins the thread. All members may be called from any
// thread.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

class LoopbackGameServer
{
public:
    struct ReceivedFrame
    {
        uint8_t group = 0;
        uint8_t subtype = 0;
        uint16_t totalLength = 0;
        std::vector<uint8_t> body;
    };

    LoopbackGameServer() = default;
    LoopbackGameServer(const LoopbackGameServer&) = delete;
    LoopbackGameServer& operator=(const LoopbackGameServer&) = delete;
    ~LoopbackGameServer();

    // Listens on 127.0.0.1, port 0; false when the system refuses.
    bool Start();
    void Stop();
    uint16_t GetPort() const { return m_Port; }

    // Waits until a client is connected (at most ms milliseconds).
    bool WaitForClient(int32_t ms);
    bool HasClient();
    // How many connections the server has accepted so far.
    uint64_t GetAcceptCount();
    // Waits until a connection after the first `accepted` ones is the current client (at most ms
    // milliseconds): a client that has just connected, not one that left and is not yet noticed.
    bool WaitForClientAfter(uint64_t accepted, int32_t ms);
    // Closes the current client's connection.
    void DropClient();

    // Sends the bytes whole to the current client; false without one or on failure.
    bool SendBytes(const std::vector<uint8_t>& bytes);
    bool SendFrame(uint8_t group, uint8_t subtype, const std::vector<uint8_t>& body);

    // The scripted reply to a (group, subtype): the frames sent back (whole frames, e.g. from
    // FrameWriter::Frame); an empty list removes the entry.
    void SetScriptedReply(uint8_t group, uint8_t subtype, std::vector<std::vector<uint8_t>> frames);
    void ClearScriptedReplies();
    // The rule answering a (group, subtype); an empty function removes it.
    using ReplyRule = std::function<std::vector<std::vector<uint8_t>>(const ReceivedFrame& request)>;
    void SetReplyRule(uint8_t group, uint8_t subtype, ReplyRule rule);

    // The scripted kill: the next request of the id that arrives is not answered, and then
    // (kClose) the connection is shut down, as a server that died would leave it, or (kSilent)
    // nothing more is answered on it, as a hung server would. It fires once; the connection that
    // follows is served again (the restarted server). onKill, when set, runs as it fires (on the
    // service thread, the lock held: it must not call the server).
    enum class KillKind
    {
        kClose,
        kSilent,
    };
    void SetKill(uint8_t group, uint8_t subtype, KillKind kind, std::function<void()> onKill = {});
    // Disarms a kill that has not fired.
    void ClearKill();

    // The scripted frame fault: the answer to the next request of the id that arrives is sent
    // damaged, once, as a server gone bad would send it:
    // - kShortLength: the first frame's total length below the 6-byte header (4);
    // - kBadMagic: the first frame's magic bytes swapped (B3 ED);
    // - kOversize: the first frame's body grown by 65536 zero bytes past what a frame can carry,
    //   its 16-bit total length wrapped as an unchecked writer leaves it (so it counts the
    //   original body only, and the zero bytes follow as a frame that is none);
    // - kUnknownMessage: a frame of an id the game does not know (kUnknownGroup/kUnknownSubtype)
    //   ahead of the answer;
    // - kReorderedPair: the answer's frames swapped in pairs (a last one alone stays last).
    // onFault runs as it fires (service thread, lock held: it must not call the server).
    enum class FrameFault
    {
        kShortLength,
        kBadMagic,
        kOversize,
        kUnknownMessage,
        kReorderedPair,
    };
    static constexpr uint8_t kUnknownGroup = 3;
    static constexpr uint8_t kUnknownSubtype = 200;
    void SetFrameFault(uint8_t group, uint8_t subtype, FrameFault fault, std::function<void()> onFault = {});
    void ClearFrameFault();
    // The frames of an answer as the fault sends them.
    static std::vector<std::vector<uint8_t>> DamageFrames(FrameFault fault, std::vector<std::vector<uint8_t>> frames);
    // How many scripted kills have fired.
    int32_t GetKillCount();

    // Every frame sent to a connection swapped with the one after it, as a relay that reorders
    // would hand them on: a frame waits for the next (answers, pushes, SendBytes alike), or goes
    // on alone after kPairWaitMs; a frame still waiting when its connection ends is lost with it.
    static constexpr int32_t kPairWaitMs = 100;
    void SetReorderedPairs(bool on);
    // The frames sent second of their pair so far.
    int32_t GetSwappedPairCount();

    // The next whole frame the client sent, waited at most ms milliseconds (bytes before a
    // frame without the magic are skipped one by one).
    std::optional<ReceivedFrame> ReadFrame(int32_t ms);
    // The same for a client that sends on the caller's own thread, so that it cannot send while
    // this waits: the wait also ends, with no frame, once every byte it sent has arrived and holds
    // no whole frame (seen so for a tenth of a second), not only after ms milliseconds.
    std::optional<ReceivedFrame> ReadSentFrame(int32_t ms);
    // Every byte received from clients so far (read frames included).
    std::vector<uint8_t> ReceivedBytes();
    // Waits until at least count bytes have arrived.
    bool WaitForBytes(size_t count, int32_t ms);

private:
    void Serve();
    // Callers hold m_Mutex.
    bool SendLocked(const std::vector<uint8_t>& bytes);
    bool SendNowLocked(const std::vector<uint8_t>& bytes);
    // Sends a frame that waited kPairWaitMs for its pair alone (service thread, takes the lock).
    void SendWaitingFrame();
    void AnswerScriptedLocked();

    int m_Listener = -1;
    uint16_t m_Port = 0;
    std::atomic<bool> m_Stopping{false};
    std::thread m_Thread;
    std::mutex m_Mutex;
    std::condition_variable m_Changed;
    int m_Client = -1;
    uint64_t m_Accepts = 0;
    std::vector<uint8_t> m_Received;
    size_t m_ReadOffset = 0;
    size_t m_ScriptOffset = 0;
    std::map<uint16_t, std::vector<std::vector<uint8_t>>> m_Scripted;
    std::map<uint16_t, ReplyRule> m_Rules;
    // The armed kill (id 0x10000 and above: none) and a connection left silent by one.
    uint32_t m_KillId = 0x10000;
    KillKind m_KillKind = KillKind::kClose;
    std::function<void()> m_OnKill;
    int32_t m_Kills = 0;
    bool m_Silent = false;
    // The armed frame fault (id 0x10000 and above: none).
    uint32_t m_FaultId = 0x10000;
    FrameFault m_Fault = FrameFault::kShortLength;
    std::function<void()> m_OnFault;
    // The frames swapped in pairs: the frame waiting for its pair, since when.
    bool m_ReorderedPairs = false;
    std::vector<uint8_t> m_Waiting;
    std::chrono::steady_clock::time_point m_WaitingSince;
    int32_t m_SwappedPairs = 0;
};
