// The loopback world's voice messages (8/2): the permission asked for is granted, preceded by the
// voice file server's address when one is set (sub 3: the address, minimum chat level 0); an
// upload is kept under a new key and the key answered (sub 2); an empty upload or another sub
// gets the error reply (sub 255, code 0). Chat lines (8/1) of a public channel come back to
// their sender as the channel's line.
#include "tools/frames/FrameWriter.h"
#include "tools/frames/LoopbackGameWorld.h"
#include "tools/frames/WorldBodyReader.h"

#include <cstdio>
#include <string>

namespace
{
// "127.a.b.c:port": the world names only a file server on this machine.
bool IsLoopbackAddress(const std::string& address)
{
    const size_t colon = address.rfind(':');
    if (address.compare(0, 4, "127.") != 0 || colon == std::string::npos || colon + 1 == address.size() ||
        address.size() > 21)
        return false;
    for (size_t i = 0; i < address.size(); ++i)
    {
        const char c = address[i];
        if (!(c >= '0' && c <= '9') && !(c == '.' && i < colon) && i != colon)
            return false;
    }
    return true;
}

// The sender's record in a chat line: id, name, nine bytes of appearance, a second name (none),
// the tier value, two bytes, the flag and a 16-bit value.
void PutChatPerson(FrameWriter& w, int32_t id, const std::u16string& name)
{
    w.PutInt32(id).PutFixedText(name, 16).PutBytes(std::vector<uint8_t>(9, 0)).PutFixedText(u"", 16);
    w.PutUInt32(0).PutByte(0).PutByte(0).PutBool(false).PutUInt16(0);
}
} // namespace

bool LoopbackGameWorld::SetVoiceAddress(const std::string& address)
{
    if (!address.empty() && !IsLoopbackAddress(address))
        return false;
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_VoiceAddress = address;
    return true;
}

std::vector<uint8_t> LoopbackGameWorld::GetVoiceFile(const std::string& key)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    const auto found = m_VoiceFiles.find(key);
    return found != m_VoiceFiles.end() ? found->second : std::vector<uint8_t>{};
}

void LoopbackGameWorld::InstallChatRules()
{
    m_Server.SetReplyRule(8, 2, [this](const LoopbackGameServer::ReceivedFrame& request) { return Voice(request); });
    m_Installed.emplace_back(8, 2);
    m_Server.SetReplyRule(8, 1, [this](const LoopbackGameServer::ReceivedFrame& request) { return ChatLine(request); });
    m_Installed.emplace_back(8, 1);
}

LoopbackGameWorld::Frames LoopbackGameWorld::ChatLine(const LoopbackGameServer::ReceivedFrame& request)
{
    WorldBodyReader body(request.body);
    const uint8_t wire = body.Byte();
    body.Text(); // the target's name: public lines have none
    const uint8_t kind = body.Byte();
    const std::u16string text = body.Text();
    std::u16string key;
    int32_t length = 0;
    if (kind == 2)
    {
        key = body.Text();
        length = body.Int32();
    }
    const bool publicChannel = wire == 1 || wire == 2 || wire == 3 || wire == 5;
    const std::string what = "8/1 line on channel " + std::to_string(wire) + " kind " + std::to_string(kind);
    if (body.IsShort() || !publicChannel || (kind != 1 && kind != 2))
    {
        Log(what + ": refused");
        return {};
    }
    GameWorldConfig config;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        config = m_Config;
    }
    FrameWriter line;
    line.PutByte(wire);
    PutChatPerson(line, config.characterId, WidenName(config.character));
    line.PutByte(kind).PutText(text);
    if (kind == 2)
        line.PutText(key).PutInt32(length);
    Log(what + ": sent back");
    return {line.Frame(8, 1)};
}

LoopbackGameWorld::Frames LoopbackGameWorld::Voice(const LoopbackGameServer::ReceivedFrame& request)
{
    const uint8_t sub = request.body.empty() ? 0 : request.body[0];
    if (sub == 1)
    {
        std::string address;
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            address = m_VoiceAddress;
        }
        Frames frames;
        if (!address.empty())
            frames.push_back(FrameWriter().PutByte(3).PutText(std::u16string(address.begin(), address.end())).PutUInt16(0).Frame(8, 2));
        frames.push_back(FrameWriter().PutByte(1).PutByte(1).Frame(8, 2));
        Log("8/2 voice permission: granted");
        return frames;
    }
    if (sub == 2 && request.body.size() > 1)
    {
        std::string key;
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            char number[16];
            std::snprintf(number, sizeof number, "%07u", m_NextVoice++ % 10000000u);
            // Characters 0-7 name the folder, 9-15 the file.
            key = std::string(kVoiceKeyPrefix) + "_" + number;
            if (m_VoiceFiles.size() >= kMaxVoiceFiles)
                m_VoiceFiles.erase(m_VoiceFiles.begin());
            m_VoiceFiles[key].assign(request.body.begin() + 1, request.body.end());
        }
        Log("8/2 upload " + std::to_string(request.body.size() - 1) + " bytes: key " + key);
        return {FrameWriter().PutByte(2).PutText(std::u16string(key.begin(), key.end())).Frame(8, 2)};
    }
    Log("8/2 voice sub " + std::to_string(sub) + ": refused");
    return {FrameWriter().PutByte(255).PutByte(0).Frame(8, 2)};
}
