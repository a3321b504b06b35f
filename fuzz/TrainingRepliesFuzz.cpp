// Window 15's replies and unit rows of arbitrary bytes: the training reply 4/22 and the unit
// table's 4/1 (all rows) and 4/2 (one row) through the client's dispatch into an open training
// window, then the window driven by the input: the shown unit (second byte), the tab (third), a
// hold on a slot (fourth byte: the slot, fifth: the frames held) and the automatic plan with its
// confirmation. The first input byte picks the message (mod the count). No connection: requests
// go nowhere. A crash, a hang, a sanitizer report, a hold past the top slot level or a plan that
// spends more than the player holds is a finding.
#include "GameFuzzSetup.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/ui/Text.h"
#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/records/CharacterRow.h"
#include "game/data/records/SkillRow.h"
#include "game/features/entries/EntryListMgr.h"
#include "game/features/entries/views/UnitTrainingWindow.h"
#include "game/net/NetClient.h"
#include "game/world/startup/GameSwitchboard.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ArrayOf.h"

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

constexpr MessageId kMessages[] = {{4, 22}, {4, 1}, {4, 2}};
UnitTrainingWindow* s_Window = nullptr;

System::ArrayOf<NuvraEngine::UI::Text*>* FuzzTexts(NuvraEngine::GameObject* root)
{
    auto* texts = System::ArrayOf<NuvraEngine::UI::Text*>::New(UnitTrainingWindow::kSlotCount);
    for (int32_t i = 0; i < UnitTrainingWindow::kSlotCount; ++i)
    {
        auto* child = Runtime::New<NuvraEngine::GameObject>(System::String::NewUtf8("SlotText"));
        child->get_transform()->SetParent(root->get_transform(), false);
        texts->At(i) = child->AddComponent<NuvraEngine::UI::Text>();
    }
    return texts;
}

bool InitializeTrainingFuzz()
{
    InitializeGameFuzzEngine("Training Fuzz Domain");
    RegisterGameFeatures();
    NetClient::SetHandlerInstaller(&InstallGameHandlers);
    NetClient::Init();
    UIMgr* ui = AttachGameFuzzUI();
    auto* root = Runtime::New<NuvraEngine::GameObject>(System::String::NewUtf8("Window15"));
    root->SetActive(false);
    s_Window = root->AddComponent<UnitTrainingWindow>();
    s_Window->slotCostTexts = FuzzTexts(root);
    s_Window->slotLevelTexts = FuzzTexts(root);
    s_Window->currencyText = FuzzTexts(root)->At(0);
    ui->RegisterWindow(UnitTrainingWindow::kWindowId, s_Window);
    PlayerDataMgr::get_Instance()->SetResourceAmount(UnitTrainingWindow::kTrainResource, 5000000);
    // The unit types and skills the rows name: types 1 to 4 and skills 1 to 4.
    auto* types = System::ArrayOf<CharacterRow>::New(4);
    auto* skills = System::ArrayOf<SkillRow>::New(4);
    for (int32_t i = 0; i < 4; ++i)
    {
        types->At(i).Init(0);
        types->At(i).id = static_cast<uint16_t>(i + 1);
        types->At(i).grade = static_cast<uint8_t>(i);
        skills->At(i).Init(0);
        skills->At(i).id = static_cast<uint16_t>(i + 1);
    }
    DataMgr::get_Instance()->StoreCharacterRows(types);
    DataMgr::get_Instance()->StoreSkillRows(skills);
    return true;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool initialized = InitializeTrainingFuzz();
    (void)initialized;
    if (size == 0 || size > 65529)
        return 0;
    const MessageId& id = kMessages[data[0] % std::size(kMessages)];
    DispatchGameFuzzFrame(id.group, id.subtype, data + 1, size - 1);
    if (size < 5)
        return 0;
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    EntryListMgr* entries = EntryListMgr::get_Instance();
    entries->RebuildEntryList(0, 0, 0, 0);
    entries->SetSelectedRow(static_cast<uint8_t>(data[1] % PlayerRowTable::kMaxRows));
    s_Window->OnVisible(true);
    s_Window->SetTab(data[2] % 4);
    s_Window->SetTab(1);
    auto* button = Runtime::New<NuvraEngine::GameObject>(
        System::String::NewUtf8(UnitTrainingWindow::kSlotNames[data[3] % UnitTrainingWindow::kSlotCount]));
    s_Window->OnSlotPressed(button);
    for (int32_t frame = 0; frame < data[4]; ++frame)
        s_Window->StepHold(0.25f, true);
    const PlayerRow row = player->GetUnitRow(s_Window->GetUnitIndex());
    const uint8_t slot = entries->GetSelectedSkill();
    if (slot < UnitTrainingWindow::kSlotCount && s_Window->GetHeldLevels() > 0 &&
        row.pairs[slot].amount + s_Window->GetHeldLevels() > UnitTrainingWindow::kMaxSlotLevel)
        std::abort();
    s_Window->StepHold(0.0f, false);
    s_Window->OnTrainingReply();
    s_Window->StepHold(0.0f, false);
    const uint32_t amount = player->GetResourceAmount(UnitTrainingWindow::kTrainResource);
    const TrainingPlan plan = UnitTrainingWindow::PlanTraining(row, player->GetMainLevel(), amount, 1000, 3);
    if (plan.resourceBAfter > amount)
        std::abort();
    s_Window->PlanAutoTraining();
    s_Window->OnPlanConfirmed(nullptr, 0);
    player->SetResourceAmount(UnitTrainingWindow::kTrainResource, 5000000);
    // Gone with the input: a game object kept from every input would make each one look like a
    // leak to the fuzzer, which then scans the heap after each.
    NuvraEngine::Object::DestroyImmediate(button);
    return 0;
}
