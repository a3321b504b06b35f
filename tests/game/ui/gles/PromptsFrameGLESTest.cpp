// The prompts drawn at 1136 x 640 by the game's UI root through the OpenGL ES device: windows 1
// (the dialog) and 5 (the tips) loaded from their prefabs in a bundle of the window-prefab writer
// by the UI manager's window load (the shipped-bundle loads over a local file), the dialog's
// message panel in its three-button layout, a queued tip and the reward prompt's tip, over a
// ground band standing in for the scene. One frame is read back, written as "prompts-frame.png"
// and checked at key pixels of the three buttons, the panel and the scene within 2; then the
// buttons are pressed one after the other and their callbacks run in order.
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "game/data/DataMgr.h"
#include "game/data/TextLookup.h"
#include "game/data/tables/ItemRow.h"
#include "game/data/tables/TextTable.h"
#include "game/framework/CoroutineMgr.h"
#include "game/framework/DialogCallback.h"
#include "game/framework/TextUtil.h"
#include "game/ui/UIMgr.h"
#include "game/ui/WindowLoadTask.h"
#include "game/features/prompts/views/DialogWindow.h"
#include "game/features/prompts/PromptMgr.h"
#include "game/features/prompts/RewardPromptUtil.h"
#include "game/features/prompts/views/TipWindow.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Delegate.h"
#include "tests/game/ui/gles/UIRootFrameFixture.h"
#include "tools/ui/UIPrefab.h"
#include "tools/windows/PromptWindowPrefabs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace
{
using NuvraEngine::Color;
using NuvraEngine::GameObject;
using P = PromptPrefabLayout;

constexpr int kFrameWidth = 1136;
constexpr int kFrameHeight = 640;
constexpr uint8_t kScene[3] = {90, 120, 70};

std::vector<std::string>& Pressed()
{
    static std::vector<std::string> pressed;
    return pressed;
}

template <int Index>
void OnButton(System::Object*, int32_t value)
{
    const char* names[] = {"left", "middle", "right"};
    Pressed().push_back(std::string(names[Index]) + " " + std::to_string(value));
    std::printf("dialog button: %s (value %d)\n", names[Index], value);
}

template <int Index>
DialogCallback* Callback()
{
    return static_cast<DialogCallback*>(System::Delegate::Of<&OnButton<Index>>(Runtime::ClassOf<DialogCallback>(), nullptr));
}

Color Of(const uint8_t* rgb)
{
    return Color{rgb[0] / 255.0f, rgb[1] / 255.0f, rgb[2] / 255.0f, 1.0f};
}

class PromptsFrameGLESTest : public UIRootFrameFixture
{
protected:
    PromptsFrameGLESTest() : UIRootFrameFixture(kFrameWidth, kFrameHeight) { Pressed().clear(); }
    ~PromptsFrameGLESTest() override
    {
        UIMgr::ResetStatics();
        TextUtil::SetTextSource(nullptr);
        DataMgr::DestroyInstance();
    }

    // The frame pixel (rows bottom-up) at the fractions (fx, fy) of the message panel.
    static void InPanel(float fx, float fy, int& px, int& py)
    {
        px = int(std::floor(kFrameWidth * (P::kPanelRect[0] + fx * (P::kPanelRect[2] - P::kPanelRect[0]))));
        py = int(std::floor(kFrameHeight * (P::kPanelRect[1] + fy * (P::kPanelRect[3] - P::kPanelRect[1]))));
    }

    // Loads the window through the UI manager's window load, as the start-up preload does.
    template <class Window>
    Window* LoadWindow(UIMgr* ui, const char* name, int32_t id, UILayer layer)
    {
        CoroutineMgr::StartRoutine(Runtime::New<WindowLoadTask>(ui, Text(name), layer));
        Window* window = nullptr;
        PumpUntil([&] { return ui->TryGetWindow(id, window); });
        return window;
    }

};
} // namespace

TEST_F(PromptsFrameGLESTest, TheThreeButtonDialogATipAndTheRewardPromptDrawOverTheScene)
{
    std::string error;
    const std::vector<uint8_t> bundle = BuildPromptPrefabBundle("prompts", {DialogWindowPrefab(), TipWindowPrefab()}, error);
    ASSERT_FALSE(bundle.empty()) << error;
    ShipBundle(bundle, "prompts");
    UIMgr* ui = UIMgr::Attach(NewObject("UIMgr"));
    // The engine starts the manager in the first frame: the root is built then.
    Frame();
    ASSERT_EQ(ui->GetLayerRootCount(), kUILayerCount - 1);
    ui->GetScaler()->Update();
    AddBackdrop();
    DrawWithUICamera(ui);
    // The reward's item row and the prompt's texts.
    auto* items = System::ArrayOf<ItemRow>::New(1);
    items->At(0).Init(0);
    items->At(0).id = 2;
    items->At(0).nameText = 501;
    items->At(0).grade = 3;
    DataMgr::get_Instance()->StoreItemRows(items);
    auto* texts = System::ArrayOf<TextTable>::New(3);
    texts->At(0) = TextTable{20109, Text("Rewards:")};
    texts->At(1) = TextTable{21249, Text("{0} x{1}")};
    texts->At(2) = TextTable{501, Text("Silver")};
    DataMgr::get_Instance()->StoreTextTable(texts);
    TextUtil::SetTextSource(GetDataTextSource());

    // The scene's stand-in: a ground band across the lower half, on the farthest layer.
    auto* ground = Image("Ground", ui->GetLayerRoot(static_cast<int32_t>(UILayer::Base)), 0, 0, 0, 0, Of(kScene));
    auto* groundRect = static_cast<NuvraEngine::RectTransform*>(ground->get_transform());
    groundRect->set_anchorMin(NuvraEngine::Vector2{0.0f, 0.0f});
    groundRect->set_anchorMax(NuvraEngine::Vector2{1.0f, 0.5f});

    // Windows 1 and 5 from the bundle, registered under their ids on their layers, hidden.
    DialogWindow* dialog = LoadWindow<DialogWindow>(ui, "UI001Dialog", DialogWindow::kWindowId, UILayer::Popup);
    ASSERT_NE(dialog, nullptr);
    TipWindow* tips = LoadWindow<TipWindow>(ui, "UI005Tip", TipWindow::kWindowId, UILayer::Notice);
    ASSERT_NE(tips, nullptr);
    EXPECT_FALSE(dialog->get_gameObject()->get_activeSelf());
    // The texts, stored without a font, take the OS font (made after the loads, which release
    // what nothing holds).
    NuvraEngine::Font* font = OSFontWithMaterial();
    ASSERT_NE(font, nullptr);
    GiveTextsTheFont(dialog->get_gameObject(), font);
    GiveTextsTheFont(tips->get_gameObject(), font);
    GameObject* row = dialog->get_transform()->Find(Text("MessagePanel/Buttons"))->get_gameObject();
    const NuvraEngine::Vector3 rowHome = row->get_transform()->get_localPosition();

    PromptMgr* prompts = PromptMgr::get_Instance();
    prompts->ShowThreeButtonDialog(Text("Rewards waiting"), Text("Take them now or later?"), Callback<0>(), 10,
                                   Callback<1>(), 11, Text("Later"), Callback<2>(), 12, Text("Take"), 4);
    ASSERT_TRUE(dialog->IsShown());
    ASSERT_TRUE(dialog->IsMiddleButtonShown());
    prompts->ShowMessage(7, Text("A tip waits its turn"));
    auto* rewards = System::ArrayOf<RewardPromptEntry>::New(1);
    rewards->At(0) = RewardPromptEntry{2, 250};
    RewardPromptUtil::ShowRewardMessage(rewards);
    // The first tip shows at once; the reward prompt's tip waits for the other slot.
    tips->UpdateFor(0.05f);
    EXPECT_TRUE(tips->GetSlot(0)->IsActive());
    EXPECT_FALSE(tips->GetSlot(1)->IsActive());
    for (int i = 0; i < 200 && !tips->GetSlot(1)->IsActive(); ++i)
        tips->UpdateFor(0.05f);
    EXPECT_TRUE(tips->GetSlot(1)->IsActive());
    // Half a second into its showing.
    for (int i = 0; i < 10; ++i)
        tips->UpdateFor(0.05f);

    ASSERT_TRUE(RenderFrame());
    EXPECT_TRUE(WritePng("prompts-frame.png", error)) << error;

    // The three-button layout leaves the row where the prefab put it.
    const NuvraEngine::Vector3 rowAt = row->get_transform()->get_localPosition();
    EXPECT_FLOAT_EQ(rowAt.x, rowHome.x);
    EXPECT_FLOAT_EQ(rowAt.y, rowHome.y);
    const float buttonMiddle = P::kRowBottom + (P::kButtonBottom + P::kButtonTop) * 0.5f * (P::kRowTop - P::kRowBottom);
    for (int i = 0; i < 3; ++i)
    {
        // Left of each button's label.
        int x = 0, y = 0;
        InPanel(P::kButtonLefts[i] + 0.15f * P::kButtonWidth, buttonMiddle, x, y);
        EXPECT_TRUE(Near(x, y, P::kButtons[i])) << P::kButtonNames[i] << ": " << Describe(x, y);
    }
    int x = 0, y = 0;
    InPanel(0.1f, 0.4f, x, y);
    EXPECT_TRUE(Near(x, y, P::kPanel)) << "the panel: " << Describe(x, y);
    EXPECT_TRUE(Near(68, 70, kScene)) << "the scene: " << Describe(68, 70);

    // Each loaded button's tap presses its index through the listener its prefab stores: the press
    // runs its callback; the next frame closes the dialog, which the next show opens.
    for (int i = 0; i < 3; ++i)
    {
        prompts->ShowThreeButtonDialog(Text("Rewards waiting"), Text("Again"), Callback<0>(), 10, Callback<1>(), 11,
                                       Text("Later"), Callback<2>(), 12, Text("Take"), 4);
        NuvraEngine::Transform* node = dialog->get_transform()->Find(
            Text(("MessagePanel/Buttons/" + std::string(P::kButtonNames[i])).c_str()));
        ASSERT_TRUE(NuvraEngine::Object::op_Implicit(node)) << i;
        auto* button = node->get_gameObject()->GetComponent<NuvraEngine::UI::Button>();
        ASSERT_NE(button, nullptr) << i;
        ASSERT_EQ(button->get_onClick()->GetPersistentListenerCount(), 1) << i;
        button->get_onClick()->Invoke();
        dialog->Update();
        EXPECT_FALSE(dialog->IsShown());
    }
    EXPECT_EQ(Pressed(), (std::vector<std::string>{"left 10", "middle 11", "right 12"}));
}
