// Window 22's result model through the start-up's hooks over a test model loading (a load ends
// once its model is let through): the unit's first model goes into preview slot 9 under the result
// overlay's anchor, and state 6 is asked for that slot only once the model is in place.
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/records/CharacterRow.h"
#include "game/features/entries/views/UnitUpgradeWindow.h"
#include "game/framework/CoroutineMgr.h"
#include "game/ui/UIMgr.h"
#include "game/world/scene/ModelDesc.h"
#include "game/world/scene/ModelHost.h"
#include "game/world/stages/ModelSlot.h"
#include "game/world/stages/ModelSlotMgr.h"
#include "game/world/startup/WorldStageStartup.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataFlags.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "tests/engine/scripting/api/ApiTestHost.h"
#include "tests/game/world/stages/HeldHostModelLoad.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using NuvraEngine::GameObject;

// Kept at file level because the recording lambda captures nothing; the constructor clears it, so
// no entry carries over from an earlier test.
std::vector<std::string> s_ResultStates;

class UnitUpgradeResultModelTest : public ApiTest
{
protected:
    UnitUpgradeResultModelTest()
    {
        HeldHostModelLoad::Register("UpgradeResultTests.dll");
        RegisterWorldStageClasses();
        // Read before the test loading replaces it, since the destructor hands this value back.
        previousLoading = ModelHost::GetLoading();
        ModelHost::SetLoading(&HeldHostModelLoad::Loading());
        ModelSlotMgr::ResetStatics();
        // Loads start held, so a test can look at the window while its model is still pending.
        HeldHostModelLoad::SetLetThrough(false);
        s_ResultStates.clear();
        worldHooks = UnitUpgradeWindow::GetHooks();
        // A copy of the current hooks with only playState replaced: the model still loads through
        // the others, while a state request is recorded instead of played.
        UnitUpgradeHooks recording = worldHooks;
        recording.playState = [](int32_t slot, int32_t kind) {
            ModelSlot* target = ModelSlotMgr::GetSlot(slot);
            // The slot is checked at the moment of the request, so an entry tells whether the
            // model was already there: slot 9, kind 6 gives "9:6 loaded" or "9:6 not loaded".
            const bool loaded = target != nullptr && target->get_Loaded();
            s_ResultStates.push_back(std::to_string(slot) + ":" + std::to_string(kind) + (loaded ? " loaded" : " not loaded"));
        };
        UnitUpgradeWindow::SetHooks(recording);
        DataMgr::DestroyInstance();
        PlayerDataMgr::DestroyInstance();
        // The chain the test follows: unit row 1 has dataId 501, character row 501 lists model 61
        // first, and the loaded object is expected to be named "Model61".
        auto* types = System::ArrayOf<CharacterRow>::New(1);
        types->At(0).Init(0);
        types->At(0).id = 501;
        types->At(0).modelIds = System::ArrayOf<uint16_t>::New(1);
        types->At(0).modelIds->At(0) = 61;
        DataMgr::get_Instance()->StoreCharacterRows(types);
        PlayerRow row{};
        row.dataId = 501;
        PlayerDataMgr::get_Instance()->StoreUnit(1, row);
        UIMgr::ResetStatics();
        UIMgr::Attach(NewObject("UIMgr"));
        window = NewObject("Window22")->AddComponent<UnitUpgradeWindow>();
        window->resultOverlay = NewObject("Result");
        // The holder sits under the overlay and the anchor under the holder, both named by the
        // window's own constants.
        GameObject* holder = NewObject(UnitUpgradeWindow::kResultHolderName, window->resultOverlay);
        anchor = NewObject(UnitUpgradeWindow::kResultAnchorName, holder)->get_transform();
    }
    ~UnitUpgradeResultModelTest() override
    {
        // Coroutines stop first, so none runs on while the hooks, the loading and the managers are
        // put back or destroyed.
        CoroutineMgr::StopAll();
        UnitUpgradeWindow::SetHooks(worldHooks);
        ModelHost::SetLoading(&previousLoading);
        ModelSlotMgr::ResetStatics();
        UIMgr::ResetStatics();
        DataMgr::DestroyInstance();
        PlayerDataMgr::DestroyInstance();
    }

    ModelHost::Loading previousLoading{};
    UnitUpgradeHooks worldHooks;
    UnitUpgradeWindow* window = nullptr;
    NuvraEngine::Transform* anchor = nullptr;
};
} // namespace

TEST_F(UnitUpgradeResultModelTest, TheResultModelPlaysStateSixOnceItIsInPlace)
{
    window->LoadResultModel(1);
    // The same four frames run before and after the release, so letting the load through is the
    // only difference between the two halves.
    for (int32_t i = 0; i < 4; ++i)
        Frame();
    EXPECT_TRUE(s_ResultStates.empty()) << "no state before the model is there";
    HeldHostModelLoad::SetLetThrough(true);
    for (int32_t i = 0; i < 4; ++i)
        Frame();
    ModelSlot* slot = ModelSlotMgr::GetSlot(UnitUpgradeWindow::kResultModelSlot);
    // An assertion that ends the test here, because the next checks read the model and object of
    // the slot.
    ASSERT_TRUE(slot->get_Loaded());
    EXPECT_EQ(System::String::ToUtf8(HeldHostModelLoad::ModelOf(slot->GetModel())->get_name()), "Model61");
    EXPECT_EQ(slot->get_Object()->get_transform()->get_parent(), anchor);
    // Comparing the whole list also fails on a second request, another slot or kind, or a request
    // made too early.
    EXPECT_EQ(s_ResultStates, std::vector<std::string>{"9:6 loaded"});
}
