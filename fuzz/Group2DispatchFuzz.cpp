// Messages of group 2 (the scene: entering a scene, arrival, the scene's actors and their moves,
// counters, lines and the other scene replies) with arbitrary bodies through the client's
// dispatch, in a scene and out of one. The first input byte picks the case: bit 0 whether the
// world stands in scene 20 (an open world whose cells are in the table) or in none, the rest
// (byte / 2 mod the count) the subtype of kSubtypes whose handler runs on the rest of the input
// as its body, dispatched from the receive ring as a received frame is. A scene change a 2/1
// starts runs to its end at once. A crash, a hang, a sanitizer report, an entry left running or a
// counter outside its table is a finding.
#include "GameFuzzSetup.h"

#include "game/data/DataMgr.h"
#include "game/data/records/MapPropRow.h"
#include "game/data/tables/MapRow.h"
#include "game/data/tables/MapSceneRow.h"
#include "game/net/NetClient.h"
#include "game/net/PacketCodec.h"
#include "game/features/scene/SceneEnterRoutine.h"
#include "game/features/scene/SceneHandlers.h"
#include "game/features/scene/SceneMgr.h"
#include "game/world/startup/GameSwitchboard.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace
{
constexpr uint8_t kSubtypes[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 13, 16, 17, 18, 19, 20, 21, 22, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34};
constexpr uint16_t kScene = 20;

void RunEntry(SceneEnterRoutine* routine)
{
    for (int32_t steps = 0; steps < 64 && routine->MoveNext(); ++steps)
    {
    }
}

bool InitializeGroup2Fuzz()
{
    InitializeGameFuzzEngine("Group2 Fuzz Domain");
    RegisterGameFeatures();
    NetClient::SetHandlerInstaller(&InstallGameHandlers);
    NetClient::Init();
    AttachGameFuzzUI();
    SceneHandlers::SetEntryStarter(&RunEntry);
    DataMgr* data = DataMgr::get_Instance();
    auto* maps = System::ArrayOf<MapRow>::New(1);
    maps->At(0) = MapRow{};
    maps->At(0).Init(0);
    maps->At(0).id = kScene;
    maps->At(0).value4 = 3;
    data->StoreMapRows(maps);
    auto* settings = System::ArrayOf<MapSceneRow>::New(1);
    settings->At(0) = MapSceneRow{};
    settings->At(0).id = 99;
    data->StoreMapSceneRows(settings);
    auto* cells = System::ArrayOf<MapCellRow>::New(9);
    for (int32_t i = 0; i < 9; ++i)
    {
        cells->At(i) = MapCellRow{};
        cells->At(i).key = static_cast<uint16_t>((i / 3 + 1) * 100 + i % 3 + 1);
        cells->At(i).value3 = 1;
    }
    data->StoreDataTable02(cells);
    return true;
}

void Dispatch(uint8_t subtype, const uint8_t* data, size_t size)
{
    DispatchGameFuzzFrame(SceneHandlers::kGroup, subtype, data, size);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool initialized = InitializeGroup2Fuzz();
    (void)initialized;
    if (size == 0 || size > 65529)
        return 0;
    const uint8_t selector = data[0];
    SceneMgr* scene = SceneMgr::get_Instance();
    if ((selector & 1) != 0)
    {
        if (scene->GetSceneValue() != kScene)
            RunEntry(scene->EnterScene(kScene, 1, 0, true, 60.0f, 60.0f));
    }
    else if (scene->GetSceneValue() != 0)
        RunEntry(scene->EnterScene(0, 1, 0, false, 0.0f, 0.0f));
    Dispatch(kSubtypes[(selector / 2) % std::size(kSubtypes)], data + 1, size - 1);
    if (scene->GetRunningEntry() != nullptr)
        std::abort();
    for (int32_t i = -1; i <= 12; ++i)
        if ((i < 1 || i > SceneMgr::kPackedValueCount) && scene->GetPackedValue(i) != 0)
            std::abort();
    return 0;
}
