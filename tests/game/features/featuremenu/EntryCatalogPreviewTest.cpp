// Window 134's preview model through the start-up's hooks over a test model loading (a load ends
// once its model is let through): the model of row 11002 goes into model slot 10 under the
// window's model parent; until it is there the window neither closes nor plays a state, then it
// plays the shown entry's state in that slot and closes.
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/records/ModelRow.h"
#include "game/features/featuremenu/views/EntryCatalogWindow.h"
#include "game/features/featuremenu/FeatureMenuMgr.h"
#include "game/framework/CoroutineMgr.h"
#include "game/ui/UIMgr.h"
#include "game/world/stages/ModelSlot.h"
#include "game/world/stages/ModelSlotMgr.h"
#include "game/world/startup/WorldStageStartup.h"
#include "platform/runtime/System/ArrayOf.h"
#include "tests/engine/scripting/api/ApiTestHost.h"
#include "tests/game/world/stages/HeldHostModelLoad.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// The fixture puts a model loading under the test's control, keeps the start-up's preview hooks
// except the one that plays a state, and builds the window with one catalog entry. The test then
// runs frames with the load held back and again with it let through, checking the window before
// and after. The replaced hook writes each played state here, together with whether the slot had
// its model at that moment. Loading and hooks are process-wide, so the fixture saves them first
// and puts them back at the end.
std::vector<std::string> s_PreviewStates;

class EntryCatalogPreviewTest : public ApiTest
{
protected:
    EntryCatalogPreviewTest()
    {
        HeldHostModelLoad::Register("CatalogPreviewTests.dll");
        RegisterWorldStageClasses();
        previousLoading = ModelHost::GetLoading();
        ModelHost::SetLoading(&HeldHostModelLoad::Loading());
        ModelSlotMgr::ResetStatics();
        // Loads are held back before the window is shown, so the preview cannot finish before the
        // test has looked at the waiting window.
        HeldHostModelLoad::SetLetThrough(false);
        s_PreviewStates.clear();
        worldHooks = EntryCatalogWindow::GetPreviewHooks();
        // A copy of the installed hooks with only playState replaced, so starting the preview
        // still goes through the real hook.
        EntryCatalogWindow::PreviewHooks recording = worldHooks;
        recording.playState = [](int32_t slot, int32_t kind) {
            ModelSlot* target = ModelSlotMgr::GetSlot(slot);
            // A slot that does not exist counts as not loaded, so a state played too early is
            // logged as such and does not crash the test.
            const bool loaded = target != nullptr && target->get_Loaded();
            s_PreviewStates.push_back(std::to_string(slot) + ":" + std::to_string(kind) + (loaded ? " loaded" : " not loaded"));
        };
        EntryCatalogWindow::SetPreviewHooks(recording);
        DataMgr::DestroyInstance();
        PlayerDataMgr::DestroyInstance();
        FeatureMenuMgr::DestroyInstance();
        auto* models = System::ArrayOf<ModelRow>::New(1);
        // The table's only row is the one the window asks for.
        models->At(0).id = EntryCatalogWindow::kPreviewModelRow;
        DataMgr::get_Instance()->StoreModelRows(models);
        FeatureMenuRow row{};
        row.id = 1;
        row.animation = 2;
        auto* rows = System::ArrayOf<FeatureMenuRow>::New(1);
        rows->At(0) = row;
        FeatureMenuMgr::get_Instance()->LoadEntries(rows);
        UIMgr::ResetStatics();
        ui = UIMgr::Attach(NewObject("UIMgr"));
        window = NewObject(EntryCatalogWindow::kName)->AddComponent<EntryCatalogWindow>();
        // The model parent is put under the window before InitWidgets and OnInit run, and the test
        // later expects the loaded model below this same transform.
        parent = NewObject(EntryCatalogWindow::kModelParentName, window->get_gameObject())->get_transform();
        window->SetWindowId(EntryCatalogWindow::kWindowId);
        window->InitWidgets();
        window->OnInit();
        ui->RegisterWindow(EntryCatalogWindow::kWindowId, window);
    }
    ~EntryCatalogPreviewTest() override
    {
        // A failed ASSERT can leave the test while coroutines still run. They are stopped before
        // the hooks, the slots and the managers they may use are restored or destroyed.
        CoroutineMgr::StopAll();
        EntryCatalogWindow::SetPreviewHooks(worldHooks);
        ModelHost::SetLoading(&previousLoading);
        ModelSlotMgr::ResetStatics();
        UIMgr::ClearNavigationStack();
        UIMgr::ResetStatics();
        FeatureMenuMgr::DestroyInstance();
        DataMgr::DestroyInstance();
        PlayerDataMgr::DestroyInstance();
    }

    ModelHost::Loading previousLoading{};
    EntryCatalogWindow::PreviewHooks worldHooks;
    UIMgr* ui = nullptr;
    EntryCatalogWindow* window = nullptr;
    NuvraEngine::Transform* parent = nullptr;
};
} // namespace

TEST_F(EntryCatalogPreviewTest, ThePreviewComesIntoSlotTenAndOnlyThenPlaysAndLetsTheWindowClose)
{
    ui->PushWindow(EntryCatalogWindow::kWindowId, nullptr);
    ASSERT_TRUE(window->IsShown());
    ASSERT_NE(window->GetShownEntry(), nullptr);
    // The same number of frames is enough once the load is let through, so here it is the held
    // model that keeps the window waiting and not a lack of time.
    for (int32_t i = 0; i < 4; ++i)
        Frame();
    EXPECT_FALSE(window->IsModelReady());
    window->Close();
    EXPECT_EQ(UIMgr::GetTopWindowId(), EntryCatalogWindow::kWindowId) << "no close before the model is there";
    FeatureMenuMgr::get_Instance()->SelectEntry(0);
    EXPECT_TRUE(s_PreviewStates.empty()) << "no state before the model is there";

    HeldHostModelLoad::SetLetThrough(true);
    for (int32_t i = 0; i < 4; ++i)
        Frame();
    ASSERT_TRUE(window->IsModelReady());
    ModelSlot* slot = ModelSlotMgr::GetSlot(EntryCatalogWindow::kPreviewSlot);
    ASSERT_TRUE(slot->get_Loaded());
    EXPECT_EQ(System::String::ToUtf8(HeldHostModelLoad::ModelOf(slot->GetModel())->get_name()), "Model11002");
    EXPECT_EQ(slot->get_Object()->get_transform()->get_parent(), parent);
    EXPECT_EQ(window->GetModelObject(), slot->get_Object());
    // Entry 0 is already the shown one; selecting it again still plays its state. The log then
    // holds exactly one item, so the model's arrival alone played nothing.
    FeatureMenuMgr::get_Instance()->SelectEntry(0);
    EXPECT_EQ(s_PreviewStates, std::vector<std::string>{"10:" + std::to_string(EntryCatalogWindow::AnimationStateOf(2)) + " loaded"});
    window->Close();
    // Zero is the answer when no window is left on the navigation stack.
    EXPECT_EQ(UIMgr::GetTopWindowId(), 0);
    EXPECT_FALSE(window->IsShown());
}
