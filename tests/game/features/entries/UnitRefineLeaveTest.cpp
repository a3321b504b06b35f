// Window 25's apply effects and its way out: a done apply plays effect 28 at the window and its
// end shows the change tip and plays effect 7 at the unit's icon; home and back stop the blink
// and the countdown, leave the right window on top and clear the three target model slots; the
// help button opens window 78.
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/ui/Image.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/features/entrytraining/views/EntryTrainingHandlers.h"
#include "game/features/entrytraining/views/UnitRefineWindow.h"
#include "game/features/paid/PaidActionMgr.h"
#include "game/features/playervars/PlayerVarMgr.h"
#include "game/framework/TextUtil.h"
#include "game/net/NetClient.h"
#include "game/ui/UIMgr.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/String.h"
#include "tests/engine/scripting/api/ApiTestHost.h"
#include "tests/game/framework/EchoTextSource.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
struct PlayedEffect
{
    int32_t effect;
    std::string at;
    UnitRefineWindow::EffectDone done;
};

std::vector<PlayedEffect>& LeavePlayed()
{
    static std::vector<PlayedEffect> played;
    return played;
}

std::vector<std::string>& LeaveTips()
{
    static std::vector<std::string> tips;
    return tips;
}

std::vector<int32_t>& LeaveCleared()
{
    static std::vector<int32_t> cleared;
    return cleared;
}

int32_t RecordEffect(int32_t effect, NuvraEngine::Transform* at, UnitRefineWindow::EffectDone done)
{
    LeavePlayed().push_back({effect, at != nullptr ? System::String::ToUtf8(at->get_gameObject()->get_name()) : "", done});
    return static_cast<int32_t>(LeavePlayed().size());
}

void RecordSlotClear(int32_t slot)
{
    LeaveCleared().push_back(slot);
}

class UnitRefineLeaveTest : public ApiTest
{
protected:
    UnitRefineLeaveTest()
    {
        RegisterEntryTrainingClasses();
        RegisterEntryTrainingWindowClasses();
        Reset();
        UIMgr::ResetStatics();
        UIMgr::ClearNavigationStack();
        ui = UIMgr::Attach(NewObject("UIMgr"));
        NetClient::SetOfflineSendPrinter([](uint8_t, uint8_t, const uint8_t*, int32_t) {});
        TextUtil::SetTextSource(&texts);
        TextUtil::SetTipHandler([](int32_t style, System::String* text) {
            LeaveTips().push_back(std::to_string(style) + " " + System::String::ToUtf8(text));
        });
        UnitRefineWindow::SetModelHooks({nullptr, &RecordSlotClear});
        window = NewObject("UI025")->AddComponent<UnitRefineWindow>();
        EXPECT_TRUE(ui->RegisterWindow(UnitRefineWindow::kWindowId, window));
    }
    ~UnitRefineLeaveTest() override
    {
        UnitRefineWindow::SetModelHooks({});
        UnitRefineWindow::SetEffectPlayer(nullptr);
        NetClient::SetOfflineSendPrinter(nullptr);
        TextUtil::SetTipHandler(nullptr);
        TextUtil::SetTextSource(nullptr);
        NuvraEngine::Object::DestroyImmediate(ui->get_gameObject());
        UIMgr::ResetStatics();
        UIMgr::ClearNavigationStack();
        Reset();
    }
    static void Reset()
    {
        LeavePlayed().clear();
        LeaveTips().clear();
        LeaveCleared().clear();
        PlayerDataMgr::DestroyInstance();
        PaidActionMgr::DestroyInstance();
        PlayerVarMgr::DestroyInstance();
    }
    static int32_t Top()
    {
        auto* stack = UIMgr::GetNavigationStack();
        return stack->GetLength() > 0 ? stack->At(stack->GetLength() - 1).id : -1;
    }
    // A stand-in window registered under id (any window class serves on the navigation stack).
    void RegisterPlain(int32_t id)
    {
        auto* other = NewObject(("UI" + std::to_string(id)).c_str())->AddComponent<UnitRefineWindow>();
        other->get_gameObject()->SetActive(false);
        EXPECT_TRUE(ui->RegisterWindow(id, other));
    }

    EchoTextSource texts{"#"};
    UIMgr* ui = nullptr;
    UnitRefineWindow* window = nullptr;
};
} // namespace

TEST_F(UnitRefineLeaveTest, ADoneApplyPlaysItsEffectAndItsEndShowsTheChangeAndTheIconsEffect)
{
    UnitRefineWindow::SetEffectPlayer(&RecordEffect);
    window->iconImage = NewObject("UnitIcon")->AddComponent<NuvraEngine::UI::Image>();
    texts.Set(UnitRefineWindow::kChangeTipText, "changed: {0}");
    const uint16_t before[UnitRefineWindow::kValueCount] = {10, 20, 30, 40, 50};
    const uint16_t after[UnitRefineWindow::kValueCount] = {10, 25, 30, 40, 50};
    const std::string change = System::String::ToUtf8(window->OnAttributeChange(before, after));
    ASSERT_FALSE(change.empty());

    // A failed apply plays nothing.
    window->OnApplyDone(false, UnitRefineWindow::kApplyAction);
    EXPECT_TRUE(LeavePlayed().empty());

    window->OnApplyDone(true, UnitRefineWindow::kApplyAction);
    ASSERT_EQ(LeavePlayed().size(), 1u);
    EXPECT_EQ(LeavePlayed()[0].effect, UnitRefineWindow::kApplyEffect);
    EXPECT_EQ(LeavePlayed()[0].at, "UI025");
    EXPECT_TRUE(LeaveTips().empty()) << "the change waits for the effect's end";

    LeavePlayed()[0].done(false);
    ASSERT_EQ(LeaveTips().size(), 1u);
    EXPECT_EQ(LeaveTips()[0], "7 changed: " + change);
    ASSERT_EQ(LeavePlayed().size(), 2u);
    EXPECT_EQ(LeavePlayed()[1].effect, UnitRefineWindow::kChangedEffect);
    EXPECT_EQ(LeavePlayed()[1].at, "UnitIcon");

    // Without the scene's player the change shows at once.
    UnitRefineWindow::SetEffectPlayer(nullptr);
    LeaveTips().clear();
    window->OnApplyDone(true, UnitRefineWindow::kApplyAction);
    EXPECT_EQ(LeaveTips(), std::vector<std::string>{"7 changed: " + change});
}

TEST_F(UnitRefineLeaveTest, HomeAndBackStopTheTimersLeaveTheRightWindowAndClearTheModelSlots)
{
    RegisterPlain(2);
    RegisterPlain(5);
    RegisterPlain(UnitRefineWindow::kRefineHelpWindow);
    ui->OpenWindow(2, nullptr);
    ui->OpenWindow(5, nullptr);
    ui->OpenWindow(UnitRefineWindow::kWindowId, nullptr);

    window->SetHighlight(true);
    ASSERT_TRUE(window->IsHighlighted());
    window->OnBack();
    EXPECT_EQ(Top(), 5);
    EXPECT_FALSE(window->IsHighlighted());
    EXPECT_FALSE(window->IsCountdownRunning());
    EXPECT_EQ(LeaveCleared(), (std::vector<int32_t>{0, 1, 2}));
    EXPECT_TRUE(window->GetReloadModels());

    ui->OpenWindow(UnitRefineWindow::kWindowId, nullptr);
    window->OnOpenWindow78();
    EXPECT_EQ(Top(), UnitRefineWindow::kRefineHelpWindow);
    auto* stack = UIMgr::GetNavigationStack();
    System::ArrayOf<int32_t>* args = stack->At(stack->GetLength() - 1).args;
    EXPECT_TRUE(args == nullptr || args->GetLength() == 0);

    LeaveCleared().clear();
    window->OnHome();
    EXPECT_EQ(Top(), 2);
    EXPECT_EQ(UIMgr::GetNavigationStack()->GetLength(), 1);
    EXPECT_EQ(LeaveCleared(), (std::vector<int32_t>{0, 1, 2}));
}
