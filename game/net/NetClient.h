// NetClient: the game's one TCP connection to its game server (static). It owns the socket,
// the 524288-byte receive accumulator, the PacketQueue (255 x 255 handler table and
// 1024-slot ring) and the state flag.
// - Init creates the codec buffers, the accumulator, the table and the ring, then runs the
//   installed handler installer, which stores the handlers (RegisterHandler) in ascending
//   order of (group, subtype). The table does not change afterwards.
// - Per frame the main component calls Receive (socket bytes into the accumulator, whole frames
//   into the ring) and then PacketCodec::DispatchQueued (GetQueue()): at most 101 packets, each
//   handler run after the pending request of its id is removed; a handler that raises loses its
//   packet only.
// - Send frames the body written with the PacketCodec writers (ED B3, total length, group,
//   subtype, body), sends it whole and registers it as pending; the body buffer is empty after
//   every send or failure. A body over 65529 bytes cannot be framed: it is dropped with an error
//   logged and nothing is sent.
// - Framing: a frame the client cannot read (a bad magic, a total length below the 6-byte header,
//   an id it does not know: neither a message the server sends nor one with a handler) empties
//   the accumulator and is recorded (GetProtocolError: its group, message, length and what is
//   wrong); the receive that framed it ends the connection as a protocol error: routines
//   stopped, socket closed, the loss logged once with that reason and the connection-lost
//   dialog showing text 28068 and the reason. The frames before it are dispatched. A full ring
//   stops framing until the dispatch makes room.
// - Loss of the connection ends in Disconnect: routines stopped, socket closed, the
//   connection-lost dialog shown. A send that fails finds it, and so does the receive of the
//   frame in which the peer closed or a read failed.
// - Every loss of the session (a lost connection, a connect that failed, a request without a
//   connection, a request that timed out, the server ending the session) goes through
//   ReportLoss: the first one since the last connect logs "game server connection lost:
//   <reason>" as an error; the run keeps the count of losses and the first reason.
// - A reply id (RegisterReplyHandler) is dispatched only while a request of the id waits for it;
//   a packet of the id that answers no pending request (a duplicate, one after its request timed
//   out or was cleared) is dropped with one warning naming the id, never applied twice.
// - A run without a game server (the player showing one window on its own) sets an offline
//   printer: a send without a socket then hands the printer the request's id and body, in place
//   of the lost connection, and nothing waits for a reply.
// Main thread only; Connect blocks up to 1000 ms, Send until the socket took the frame.
#pragma once

#include "game/net/PacketQueue.h"

#include <cstdint>
#include <string>

namespace System
{
class String;
}

namespace System::Net::Sockets
{
class Socket;
}

class ConnectCallback;
class RequestWaitCallback;

class NetClient
{
public:
    static constexpr int32_t kReceiveBufferSize = 524288;
    static constexpr int32_t kSocketReceiveBufferSize = 0xFFFFF;
    static constexpr int32_t kConnectTimeoutMs = 1000;
    static constexpr uint32_t kNoSocketText = 28068;
    static constexpr int32_t kConnectFailedStyle = 7;

    struct Header
    {
        uint16_t magic;
        uint16_t totalLength;
        uint8_t group;
        uint8_t subtype;
    };

    static void Init();
    // Stores the handler of an id: false, storing nothing, before Init, for group or subtype
    // 255, or when the id has a handler already.
    static bool RegisterHandler(uint8_t group, uint8_t subtype, PacketHandler handler);
    // The same for the handler of a reply id (see above).
    static bool RegisterReplyHandler(uint8_t group, uint8_t subtype, PacketHandler handler);
    // Makes the id of a handler already stored a reply id: false when the id has no handler.
    static bool MarkReplyId(uint8_t group, uint8_t subtype);
    static bool IsReplyId(uint8_t group, uint8_t subtype);
    static PacketHandler GetHandler(uint8_t group, uint8_t subtype);
    static int32_t GetHandlerCount();
    // The function that Init runs to store every handler (null: none).
    static void SetHandlerInstaller(void (*installer)());
    // Runs at the end of every Close that had a socket (the login and sign-in buttons reset
    // their pending state there).
    static void SetCloseListener(void (*listener)());

    // Resolves the host (a name that does not resolve raises SocketException to the caller;
    // a null host or callback, or a port outside 0-65535, raise ArgumentException and change
    // nothing), connects to its first address waiting at most 1000 ms and calls back with the
    // outcome. A failed connect closes the socket and, unless quiet, shows the connect-failure
    // text as a message of style 7.
    static void Connect(System::String* host, int32_t port, bool quiet, ConnectCallback* callback);
    static void Send(uint8_t group, uint8_t subtype, bool showWait, RequestWaitCallback* callback = nullptr);
    // The printer of the requests sent without a socket (null: such a send is a lost connection).
    using OfflineSendPrinter = void (*)(uint8_t group, uint8_t subtype, const uint8_t* body, int32_t length);
    static void SetOfflineSendPrinter(OfflineSendPrinter printer);
    static void Receive();
    static void Disconnect(System::String* reason);
    // Closes the socket quietly (the flag changes nothing).
    static void Close(bool flag = false);
    static void Shutdown();

    // The session's losses (see above): ReportLoss logs the first since the last connect; the
    // count and the first reason are the run's (ResetLosses clears them, for tests).
    static void ReportLoss(const std::string& reason);
    static int32_t GetLossCount();
    static const std::string& GetFirstLossReason();
    // A connect has succeeded during the run.
    static bool HasEverConnected();
    static void ResetLosses();
    // "no reply to <group>/<subtype> in <n> s": the reason of a request's time-out.
    static std::string NoReplyReason(uint8_t group, uint8_t subtype, int32_t seconds);

private:
    // The end of a connection: the body buffer emptied, routines stopped, the socket closed, the
    // loss reported with the reason and the dialog showing the text.
    static void EndConnection(const std::string& reason, System::String* shown);
    // The protocol error of the frame the framer could not read.
    static void FailProtocol();

public:

    static void SetStateFlag(uint8_t flag);
    static uint8_t GetStateFlag();

    // The framer of the connection: the frame at the accumulator's read position.
    static bool ParsePacket(Packet& slot, PacketReader& accumulator);
    // The frame the framer last could not read, as the loss's reason; empty when none since the
    // last Init, connect or close.
    static const std::string& GetProtocolError();

    static PacketQueue& GetQueue();
    static PacketReader& GetAccumulator();
    static Header GetLastHeader();
    static System::Net::Sockets::Socket* GetSocket();
    static bool HasSocket();
    static bool IsConnected();

    // The fixed texts.
    static System::String* GetConnectFailedText();
    static System::String* GetDisconnectPrefix();
    static System::String* GetNotConnectedReason();
    static System::String* GetSendFailedReason();
    static System::String* GetReadFailedReason();
};
