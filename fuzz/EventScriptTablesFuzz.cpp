// Event-script tables and the replies that drive a run, over arbitrary bytes. The first byte
// picks the case: 0-3 the rest is an event-script table (DataTable01): loaded, stored as the
// map's scripts, and each of its first four scripts started and run for at most 1000 steps, the
// server's part answered by step replies (18/1, 18/2) whose codes are taken from the input's
// last bytes; 4 the rest is a map-sequence table (DataTable43), loaded and stored; 5-255 the rest
// is the body of a group-18 or group-19 message (kMessages[byte mod 26]) dispatched as received,
// the scene effects, the player entries, the boards, the reward list and the purchase offer
// included; the wiring is the game's start
// (RegisterGameFeatures), so the scripts reach every stored action and condition. There
// is no connection: the reports end in the connection-lost dialog. A crash, a hang or a
// sanitizer report is a finding; a loader's format error is not.
#include "GameFuzzSetup.h"

#include "engine/scripting/api/core/MonoBehaviour.h"
#include "game/data/DataMgr.h"
#include "game/data/TableParser.h"
#include "game/data/records/EventScriptRow.h"
#include "game/data/records/MapSequence.h"
#include "game/script/EventScriptMgr.h"
#include "game/features/scripts/ScriptReplyHandlers.h"
#include "platform/runtime/System/Exception.h"
#include "game/net/NetClient.h"
#include "game/net/PacketCodec.h"
#include "game/features/session/Group1Handlers.h"
#include "game/features/prompts/PromptMgr.h"
#include "game/world/startup/GameSwitchboard.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace
{
// Every group-18 and group-19 message the game handles, the scene effects and boards included.
struct MessageId
{
    uint8_t group;
    uint8_t subtype;
};
constexpr MessageId kMessages[] = {{18, 1},  {18, 2},  {18, 3},  {18, 11}, {18, 12},  {18, 21}, {18, 22},
                                   {18, 24}, {18, 25}, {18, 26}, {18, 27}, {18, 28},  {18, 29}, {18, 254},
                                   {19, 1},  {19, 2},  {19, 3},  {19, 4},  {19, 5},   {19, 7},  {19, 9},
                                   {19, 10}, {19, 12}, {19, 13}, {18, 23}, {19, 8}};
constexpr size_t kMessageCount = sizeof(kMessages) / sizeof(kMessages[0]);
constexpr int32_t kMaxSteps = 1000;

bool InitializeScriptFuzz()
{
    InitializeGameFuzzEngine("Event Script Fuzz Domain");
    RegisterGameFeatures();
    NetClient::Init();
    UIMgr* ui = AttachGameFuzzUI();
    AddGameFuzzWindow<WindowBase>(ui, 46);
    AddGameFuzzWindow<WindowBase>(ui, 65);
    return true;
}

System::ArrayOf<uint8_t>* Bytes(const uint8_t* data, size_t size)
{
    auto* bytes = System::ArrayOf<uint8_t>::New(static_cast<int32_t>(size));
    if (size > 0)
        std::memcpy(bytes->Data(), data, size);
    return bytes;
}

void Dispatch(uint8_t group, uint8_t subtype, const uint8_t* data, size_t size)
{
    PacketQueue& queue = NetClient::GetQueue();
    Packet& slot = queue.ring->At(queue.writeIndex);
    slot = Packet{};
    slot.group = group;
    slot.subtype = subtype;
    slot.body = PacketReader{0, static_cast<int32_t>(size), Bytes(data, size)};
    queue.writeIndex = PacketQueue::NextIndex(queue.writeIndex);
    PacketCodec::DispatchQueued(queue);
    PacketCodec::GetBody().position = 0;
    PacketCodec::GetBody().length = 0;
}

void RunScripts(const uint8_t* data, size_t size)
{
    System::ArrayOf<EventScriptRow>* rows = nullptr;
    try
    {
        rows = TableParser::LoadDataTable01(Bytes(data, size));
        DataMgr::get_Instance()->StoreMapEventScriptRows(rows);
    }
    catch (System::Exception*)
    {
        return;
    }
    const int32_t count = rows->GetLength() < 4 ? rows->GetLength() : 4;
    size_t replyAt = size;
    for (int32_t i = 0; i < count; ++i)
    {
        // A fresh manager for each script: nothing queued or held from the one before.
        EventScriptMgr::DestroyInstance();
        EventScriptMgr* scripts = EventScriptMgr::get_Instance();
        scripts->Start(nullptr, rows->At(i).id, 1, 255, 0);
        for (int32_t step = 0; step < kMaxSteps && scripts->IsRunning(); ++step)
        {
            const uint8_t code = replyAt > 0 ? data[--replyAt] : 0;
            Dispatch(ScriptReplyHandlers::kGroup, (code & 0x80) != 0 ? 2 : 1, &code, 1);
            if (scripts->GetRun().result == EventScriptRun::kWaiting && (code & 0x40) != 0)
                scripts->OnWindowEvent(scripts->GetRun().awaitedWindow, 2);
        }
    }
    EventScriptMgr::DestroyInstance();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool initialized = InitializeScriptFuzz();
    (void)initialized;
    if (size == 0 || size > 65536)
        return 0;
    const uint8_t selector = data[0];
    ++data;
    --size;
    if (selector < 4)
    {
        RunScripts(data, size);
        return 0;
    }
    if (selector == 4)
    {
        try
        {
            DataMgr::get_Instance()->StoreDataTable43(TableParser::LoadDataTable43(Bytes(data, size)));
        }
        catch (System::Exception*)
        {
        }
        return 0;
    }
    const MessageId& message = kMessages[selector % kMessageCount];
    Dispatch(message.group, message.subtype, data, size);
    EventScriptMgr::DestroyInstance();
    return 0;
}
