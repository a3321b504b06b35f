// What the group-1 harnesses share: the process set-up (the engine and UI of GameFuzzSetup.h, the
// game's data, scene, prompt and group-1 classes, the network client with the group-1 handlers
// installed), the subtypes the handlers take, a reply body over input bytes and its dispatch
// from the receive ring as a received frame is.
#pragma once

#include "GameFuzzSetup.h"

#include "game/net/NetClient.h"
#include "game/net/PacketCodec.h"
#include "game/features/prompts/PromptMgr.h"
#include "game/features/prompts/views/DialogWindow.h"
#include "game/features/session/Group1Handlers.h"
#include "game/world/startup/GameDataAndSceneClasses.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

inline constexpr uint8_t kGroup1FuzzSubtypes[Group1Handlers::kHandlerCount] = {5,  8,  10, 19, 50, 51, 60, 68, 71,
                                                                              72, 73, 78, 80, 86, 99, 100, 101};

inline bool InitializeGroup1FuzzProcess(const char* domain)
{
    InitializeGameFuzzEngine(domain);
    RegisterGameDataAndSceneClasses();
    RegisterPromptViewClasses();
    RegisterGroup1Classes();
    NetClient::SetHandlerInstaller(&Group1Handlers::Register);
    NetClient::Init();
    AttachGameFuzzUI();
    return true;
}

inline PacketReader Group1FuzzBody(const uint8_t* data, size_t size)
{
    auto* bytes = System::ArrayOf<uint8_t>::New(static_cast<int32_t>(size));
    if (size > 0)
        std::memcpy(bytes->Data(), data, size);
    return PacketReader{0, static_cast<int32_t>(size), bytes};
}

// The bytes as the body of a received group-1 frame of the subtype, dispatched.
inline void DispatchGroup1FuzzFrame(uint8_t subtype, const uint8_t* data, size_t size)
{
    PacketQueue& queue = NetClient::GetQueue();
    Packet& slot = queue.ring->At(queue.writeIndex);
    slot = Packet{};
    slot.group = Group1Handlers::kGroup;
    slot.subtype = subtype;
    slot.body = Group1FuzzBody(data, size);
    queue.writeIndex = PacketQueue::NextIndex(queue.writeIndex);
    PacketCodec::DispatchQueued(queue);
}
