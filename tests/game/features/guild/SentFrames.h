// The requests a test's action sends, read back at a bare loopback server: every frame sent
// before a marker request of the given (group, subtype), each as "group/subtype byte byte ...",
// so that an action that sends nothing shows as no line without waiting for silence.
#pragma once

#include "game/net/NetClient.h"
#include "tools/frames/LoopbackGameServer.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

inline std::vector<std::string> SentFrames(LoopbackGameServer& server, const std::function<void()>& action, uint8_t markerGroup,
                                           uint8_t markerSubtype)
{
    action();
    NetClient::Send(markerGroup, markerSubtype, false);
    std::vector<std::string> frames;
    while (auto frame = server.ReadFrame(2000))
    {
        if (frame->group == markerGroup && frame->subtype == markerSubtype)
            break;
        std::string line = std::to_string(frame->group) + "/" + std::to_string(frame->subtype);
        for (uint8_t byte : frame->body)
            line += " " + std::to_string(byte);
        frames.push_back(line);
    }
    return frames;
}
