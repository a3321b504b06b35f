#include "game/net/NetClient.h"

#include "engine/scripting/api/core/Debug.h"
#include "game/framework/CoroutineMgr.h"
#include "game/framework/TextUtil.h"
#include "game/framework/update/ResUpdateMgr.h"
#include "game/net/ConnectCallback.h"
#include "game/net/PacketCodec.h"
#include "game/net/RequestWaitMgr.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Exception.h"
#include "platform/runtime/System/Net/Dns.h"
#include "platform/runtime/System/Net/IPAddress.h"
#include "platform/runtime/System/Net/Sockets/Socket.h"
#include "platform/runtime/System/Net/Sockets/SocketException.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/Throw.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace
{
using System::Net::Sockets::Socket;

PacketQueue s_Queue;
PacketReader s_Accumulator;
Socket* s_Socket;
NetClient::Header s_LastHeader;
uint8_t s_StateFlag;
int32_t s_HandlerCount;
void (*s_HandlerInstaller)();
void (*s_CloseListener)();
NetClient::OfflineSendPrinter s_OfflineSendPrinter;
// The session's losses: reported since the last connect, their count and the first reason.
bool s_LossReported;
int32_t s_LossCount;
std::string s_FirstLossReason;
bool s_EverConnected;
// The frame the framer could not read, as the loss's reason (empty: none); the receive that
// framed it ends the connection.
std::string s_ProtocolError;

std::string HostText(System::String* host, int32_t port)
{
    return System::String::ToUtf8(host) + ":" + std::to_string(port);
}

std::string ReasonText(System::String* reason)
{
    const std::string text = reason != nullptr ? System::String::ToUtf8(reason) : std::string();
    return text.empty() ? std::string("no reason given") : text;
}

uint16_t LoadUInt16(const uint8_t* bytes)
{
    return static_cast<uint16_t>(bytes[0] | (bytes[1] << 8));
}

void EmptyAccumulator(PacketReader& accumulator)
{
    accumulator.position = 0;
    accumulator.length = 0;
}

// Records the frame at the header just read as one the client cannot read.
void RecordUnreadableFrame(const NetClient::Header& header, const std::string& what)
{
    if (!s_ProtocolError.empty())
        return;
    s_ProtocolError = "unreadable frame from the game server (group " + std::to_string(header.group) + ", message " +
                      std::to_string(header.subtype) + ", length " + std::to_string(header.totalLength) + "): " + what;
}

void ReleaseQueue()
{
    delete[] s_Queue.handlers;
    delete[] s_Queue.replyIds;
    s_Queue = PacketQueue{};
    s_HandlerCount = 0;
}
} // namespace

void NetClient::Init()
{
    Close();
    PacketCodec::Init();
    PacketCodec::ForgetUnreadableNames();
    PacketCodec::ForgetUnhandledNames();
    s_Accumulator = PacketReader{0, 0, System::ArrayOf<uint8_t>::New(kReceiveBufferSize)};
    ReleaseQueue();
    s_Queue.handlers = new PacketHandler[PacketQueue::kTableSize]();
    s_Queue.replyIds = new uint64_t[(PacketQueue::kTableSize + 63) / 64]();
    s_Queue.ring = System::ArrayOf<Packet>::New(PacketQueue::kRingCapacity);
    s_LastHeader = Header{};
    s_ProtocolError.clear();
    if (s_HandlerInstaller != nullptr)
        s_HandlerInstaller();
}

bool NetClient::RegisterHandler(uint8_t group, uint8_t subtype, PacketHandler handler)
{
    if (s_Queue.handlers == nullptr || handler == nullptr || group >= PacketQueue::kTableSide ||
        subtype >= PacketQueue::kTableSide)
        return false;
    PacketHandler& entry = s_Queue.handlers[group * PacketQueue::kTableSide + subtype];
    if (entry != nullptr)
        return false;
    entry = handler;
    ++s_HandlerCount;
    return true;
}

bool NetClient::RegisterReplyHandler(uint8_t group, uint8_t subtype, PacketHandler handler)
{
    return RegisterHandler(group, subtype, handler) && MarkReplyId(group, subtype);
}

bool NetClient::MarkReplyId(uint8_t group, uint8_t subtype)
{
    if (GetHandler(group, subtype) == nullptr)
        return false;
    const int32_t entry = group * PacketQueue::kTableSide + subtype;
    s_Queue.replyIds[entry >> 6] |= uint64_t{1} << (entry & 63);
    return true;
}

bool NetClient::IsReplyId(uint8_t group, uint8_t subtype)
{
    return s_Queue.IsReplyId(group, subtype);
}

PacketHandler NetClient::GetHandler(uint8_t group, uint8_t subtype)
{
    if (s_Queue.handlers == nullptr || group >= PacketQueue::kTableSide || subtype >= PacketQueue::kTableSide)
        return nullptr;
    return s_Queue.handlers[group * PacketQueue::kTableSide + subtype];
}

int32_t NetClient::GetHandlerCount()
{
    return s_HandlerCount;
}

void NetClient::SetHandlerInstaller(void (*installer)())
{
    s_HandlerInstaller = installer;
}

void NetClient::SetCloseListener(void (*listener)())
{
    s_CloseListener = listener;
}

void NetClient::Connect(System::String* host, int32_t port, bool quiet, ConnectCallback* callback)
{
    if (host == nullptr)
        Runtime::ThrowArgumentNull("host");
    if (callback == nullptr)
        Runtime::ThrowArgumentNull("callback");
    if (port < 0 || port > 65535)
        Runtime::ThrowArgumentOutOfRange("port");
    Close();
    s_ProtocolError.clear();
    System::Net::IPAddress* address = System::Net::Dns::GetHostAddresses(host)->At(0);
    s_Socket = Runtime::New<Socket>(address->GetAddressFamily(), System::Net::Sockets::SocketType::Stream,
                                    System::Net::Sockets::ProtocolType::Tcp);
    s_Socket->set_ReceiveBufferSize(kSocketReceiveBufferSize);
    if (s_Socket->get_Connected())
        return;
    bool connected = false;
    try
    {
        connected = s_Socket->Connect(address, port, kConnectTimeoutMs);
    }
    catch (System::Net::Sockets::SocketException*)
    {
        connected = false;
    }
    if (!connected)
    {
        Close();
        // A quiet connect is a probe of a server (the list's), not the session's.
        if (!quiet)
        {
            ReportLoss("could not connect to " + HostText(host, port));
            TextUtil::ShowTip(kConnectFailedStyle, GetConnectFailedText());
        }
    }
    else
    {
        s_LossReported = false;
        s_EverConnected = true;
    }
    callback->Invoke(connected);
}

void NetClient::Send(uint8_t group, uint8_t subtype, bool showWait, RequestWaitCallback* callback)
{
    PacketReader& body = PacketCodec::GetBody();
    if (s_Socket == nullptr && s_OfflineSendPrinter != nullptr)
    {
        PacketCodec::StageBody();
        const PacketReader& staged = PacketCodec::GetStaged();
        s_OfflineSendPrinter(group, subtype, staged.length > 0 ? staged.data->Data() : nullptr, staged.length);
        return;
    }
    if (s_Socket == nullptr)
    {
        body.position = 0;
        body.length = 0;
        ReportLoss("no connection for the request " + std::to_string(group) + "/" + std::to_string(subtype));
        ResUpdateMgr::ShowDisconnectDialog(TextUtil::GetText(kNoSocketText));
        return;
    }
    if (!s_Socket->get_Connected())
    {
        Disconnect(GetNotConnectedReason());
        return;
    }
    try
    {
        PacketCodec::StageBody();
        const PacketReader& staged = PacketCodec::GetStaged();
        if (staged.length > PacketCodec::kMaxBodyLength)
        {
            // The 16-bit total length cannot carry it: the request is dropped, never sent cut.
            NuvraEngine::Debug::LogError(System::String::NewUtf8(
                ("A request body of " + std::to_string(staged.length) + " bytes does not fit into a frame; request (" +
                 std::to_string(group) + ", " + std::to_string(subtype) + ") dropped.")
                    .c_str()));
            return;
        }
        PacketCodec::WriteByte(0xED);
        PacketCodec::WriteByte(0xB3);
        PacketCodec::WriteUInt16(static_cast<uint16_t>(staged.length + PacketCodec::kHeaderSize));
        PacketCodec::WriteByte(group);
        PacketCodec::WriteByte(subtype);
        PacketCodec::WriteBytes(staged);
        s_Socket->Send(body.data, 0, body.length);
        body.position = 0;
        body.length = 0;
        RequestWaitMgr::get_Instance()->Add(RequestWaitMgr::kNetworkKind, group, subtype, showWait, callback);
    }
    catch (System::Exception*)
    {
        Disconnect(GetSendFailedReason());
    }
}

void NetClient::SetOfflineSendPrinter(OfflineSendPrinter printer)
{
    s_OfflineSendPrinter = printer;
    // Without a connection nothing made the codec's buffers, and the bodies written would be
    // dropped: the printed requests would show none.
    if (printer != nullptr && PacketCodec::GetBody().data == nullptr)
        PacketCodec::Init();
}

void NetClient::Receive()
{
    if (s_Socket == nullptr)
        return;
    // A peer that closed, or a failed read, is the lost connection of this frame, not of the
    // next send.
    bool open = true;
    System::String* reason = GetNotConnectedReason();
    try
    {
        open = PacketCodec::ReceiveTcp(s_Socket, s_Queue, s_Accumulator, &NetClient::ParsePacket, 0);
    }
    catch (System::Net::Sockets::SocketException* error)
    {
        open = false;
        reason = System::String::Concat(GetReadFailedReason(), error->GetMessage());
    }
    if (!s_ProtocolError.empty())
    {
        FailProtocol();
        return;
    }
    if (!open)
        Disconnect(reason);
}

void NetClient::FailProtocol()
{
    const std::string reason = s_ProtocolError;
    System::String* why = System::String::NewUtf8(reason.c_str());
    // The lost connection's text, with what was wrong with the frame after it.
    System::String* text = TextUtil::GetText(kNoSocketText);
    System::String* shown =
        System::String::IsNullOrEmpty(text)
            ? System::String::Concat(GetDisconnectPrefix(), why)
            : System::String::Concat(text, System::String::Concat(System::String::NewUtf8(" ("),
                                                                  System::String::Concat(why, System::String::NewUtf8(")"))));
    EndConnection(reason, shown);
}

void NetClient::Disconnect(System::String* reason)
{
    EndConnection(ReasonText(reason), System::String::Concat(GetDisconnectPrefix(), reason));
}

void NetClient::EndConnection(const std::string& reason, System::String* shown)
{
    PacketReader& body = PacketCodec::GetBody();
    body.position = 0;
    body.length = 0;
    CoroutineMgr::StopAll();
    Close();
    ReportLoss(reason);
    ResUpdateMgr::ShowDisconnectDialog(shown);
}

void NetClient::ReportLoss(const std::string& reason)
{
    const std::string text = reason.empty() ? std::string("no reason given") : reason;
    if (s_LossCount == 0)
        s_FirstLossReason = text;
    ++s_LossCount;
    if (s_LossReported)
        return;
    s_LossReported = true;
    NuvraEngine::Debug::LogError(System::String::NewUtf8(("game server connection lost: " + text).c_str()));
}

int32_t NetClient::GetLossCount()
{
    return s_LossCount;
}

const std::string& NetClient::GetFirstLossReason()
{
    return s_FirstLossReason;
}

bool NetClient::HasEverConnected()
{
    return s_EverConnected;
}

void NetClient::ResetLosses()
{
    s_LossReported = false;
    s_LossCount = 0;
    s_FirstLossReason.clear();
    s_EverConnected = false;
}

std::string NetClient::NoReplyReason(uint8_t group, uint8_t subtype, int32_t seconds)
{
    return "no reply to " + std::to_string(group) + "/" + std::to_string(subtype) + " in " + std::to_string(seconds) +
           " s";
}

void NetClient::Close(bool)
{
    if (s_Socket == nullptr)
        return;
    try
    {
        if (s_Socket->get_Connected())
            s_Socket->Shutdown(System::Net::Sockets::SocketShutdown::Both);
    }
    catch (System::Exception*)
    {
    }
    s_Socket->Close();
    s_Socket = nullptr;
    SetStateFlag(0);
    EmptyAccumulator(s_Accumulator);
    s_ProtocolError.clear();
    if (s_CloseListener != nullptr)
        s_CloseListener();
}

void NetClient::Shutdown()
{
    Close();
    PacketCodec::Reset();
    s_Accumulator = PacketReader{};
    ReleaseQueue();
}

void NetClient::SetStateFlag(uint8_t flag)
{
    s_StateFlag = flag;
}

uint8_t NetClient::GetStateFlag()
{
    return s_StateFlag;
}

bool NetClient::ParsePacket(Packet& slot, PacketReader& accumulator)
{
    if (accumulator.data == nullptr || accumulator.position < 0 || accumulator.length > accumulator.data->GetLength())
        return false;
    const int32_t held = accumulator.length - accumulator.position;
    if (held < PacketCodec::kHeaderSize)
        return false;
    const uint8_t* frame = accumulator.data->Data() + accumulator.position;
    s_LastHeader.magic = LoadUInt16(frame);
    s_LastHeader.totalLength = LoadUInt16(frame + 2);
    s_LastHeader.group = frame[4];
    s_LastHeader.subtype = frame[5];
    // No boundary after a frame that cannot be read can be trusted: nothing more is framed, and
    // the receive ends the connection with the frame's header as the reason.
    const int32_t total = s_LastHeader.totalLength;
    std::string unreadable;
    if (s_LastHeader.magic != PacketCodec::kMagic)
    {
        char magic[8];
        std::snprintf(magic, sizeof magic, "%04X", s_LastHeader.magic);
        unreadable = std::string("bad magic 0x") + magic;
    }
    else if (total < PacketCodec::kHeaderSize)
        unreadable = "length under the 6-byte header";
    if (!unreadable.empty())
    {
        RecordUnreadableFrame(s_LastHeader, unreadable);
        EmptyAccumulator(accumulator);
        return false;
    }
    if (held < total)
        return false;
    const int32_t bodyLength = total - PacketCodec::kHeaderSize;
    slot.group = s_LastHeader.group;
    slot.subtype = s_LastHeader.subtype;
    slot.body.position = 0;
    slot.body.length = bodyLength;
    if (bodyLength > 0)
    {
        if (slot.body.data == nullptr || slot.body.data->GetLength() < bodyLength)
            slot.body.data = System::ArrayOf<uint8_t>::New(bodyLength);
        std::memcpy(slot.body.data->Data(), frame + PacketCodec::kHeaderSize, static_cast<size_t>(bodyLength));
    }
    accumulator.position += total;
    return true;
}

const std::string& NetClient::GetProtocolError()
{
    return s_ProtocolError;
}

PacketQueue& NetClient::GetQueue()
{
    return s_Queue;
}

PacketReader& NetClient::GetAccumulator()
{
    return s_Accumulator;
}

NetClient::Header NetClient::GetLastHeader()
{
    return s_LastHeader;
}

System::Net::Sockets::Socket* NetClient::GetSocket()
{
    return s_Socket;
}

bool NetClient::HasSocket()
{
    return s_Socket != nullptr;
}

bool NetClient::IsConnected()
{
    return s_Socket != nullptr && s_Socket->get_Connected();
}

System::String* NetClient::GetConnectFailedText()
{
    return System::String::NewUtf8("Could not connect to the game server.");
}

System::String* NetClient::GetDisconnectPrefix()
{
    return System::String::NewUtf8("The connection to the game server was lost: ");
}

System::String* NetClient::GetNotConnectedReason()
{
    return System::String::NewUtf8("the connection is closed.");
}

System::String* NetClient::GetSendFailedReason()
{
    return System::String::NewUtf8("a request could not be sent.");
}

System::String* NetClient::GetReadFailedReason()
{
    return System::String::NewUtf8("reading from the connection failed: ");
}
