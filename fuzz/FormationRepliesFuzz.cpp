// Window 13's replies of arbitrary bytes: the assist list (4/66) and the team replies (4/152 the
// members, 4/153 the positions, 4/154 a member's second unit) through the client's dispatch into
// an open formation window, then a refresh in the page mode the second byte picks and a member
// list click the third byte picks. No connection: requests end in the connection-lost dialog. A
// crash, a hang, a sanitizer report, a team entry whose position index is past the six positions
// (255 = none), or a selected cell past the nine cells (255 = none) is a finding.
#include "GameFuzzSetup.h"

#include "engine/scripting/api/core/GameObject.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/net/NetClient.h"
#include "game/features/lineup/views/FormationWindow.h"
#include "game/features/lineup/LineupMgr.h"
#include "game/features/lineup/views/TeamFormationPanel.h"
#include "game/world/startup/GameSwitchboard.h"
#include "platform/runtime/System/String.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iterator>

namespace
{
struct MessageId
{
    uint8_t group;
    uint8_t subtype;
};

constexpr MessageId kMessages[] = {{4, 66}, {4, 152}, {4, 153}, {4, 154}};

FormationWindow* g_Window = nullptr;

bool InitializeFormationFuzz()
{
    InitializeGameFuzzEngine("Formation Fuzz Domain");
    RegisterGameFeatures();
    NetClient::SetHandlerInstaller(&InstallGameHandlers);
    NetClient::Init();
    UIMgr* ui = AttachGameFuzzUI();
    AddGameFuzzWindow<FormationWindow>(ui, FormationWindow::kWindowId);
    ui->TryGetWindow<FormationWindow>(FormationWindow::kWindowId, g_Window);
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    player->SetName(System::String::NewUtf8("Ayla"));
    for (uint8_t slot = 0; slot < 6; ++slot)
    {
        PlayerRow unit{};
        unit.dataId = static_cast<uint16_t>(10 + slot);
        unit.valueA = 30;
        player->StoreUnit(slot, unit);
    }
    for (int32_t f = 0; f < LineupMgr::kLineupCount; ++f)
        for (int32_t e = 0; e < LineupMgr::kMemberCount; ++e)
            player->SetFormationEntry(f, e, 0xFFFF);
    LineupMgr::get_Instance()->LoadLineups();
    LineupMgr::get_Instance()->SetCurrentLineup(0);
    g_Window->Show(nullptr);
    return true;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool initialized = InitializeFormationFuzz();
    (void)initialized;
    if (size == 0 || size > 65529)
        return 0;
    const MessageId& id = kMessages[data[0] % std::size(kMessages)];
    DispatchGameFuzzFrame(id.group, id.subtype, data + 1, size - 1);
    LineupMgr* lineups = LineupMgr::get_Instance();
    for (int32_t i = 0; i < LineupMgr::kMemberCount; ++i)
    {
        const uint8_t index = lineups->GetFormationEntry(i).positionIndex;
        if (index >= TeamFormationPanel::kPositionCount && index != 255)
            std::abort();
    }
    if (size >= 3)
    {
        g_Window->mode = data[1] % 4;
        g_Window->Refresh();
        auto* clicked = Runtime::New<NuvraEngine::GameObject>(
            System::String::NewUtf8(FormationWindow::kMemberNames[data[2] % FormationWindow::kMemberCount]));
        g_Window->OnUnitListButton(clicked);
        NuvraEngine::Object::DestroyImmediate(clicked);
        const int32_t cell = g_Window->GetSelectedSlot();
        if ((cell < 0 || cell >= FormationWindow::kCellCount) && cell != 255)
            std::abort();
    }
    return 0;
}
