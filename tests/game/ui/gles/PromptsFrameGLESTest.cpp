// The prompts drawn at 1136 x 640 through the OpenGL ES device: window 1's message panel with its
// three-button layout (the dialog window over a panel, title, body and a row of three coloured
// buttons with labels, built as the dialog's layout names them), the tip window with a queued tip
// and the reward prompt's tip, over a backdrop standing in for the scene. One frame is read back,
// written as "prompts-frame.png" and checked at key pixels of the three buttons and the panel
// within 2; then the buttons are pressed one after the other and their callbacks run in order.
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/graphics/TextGenerator.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "engine/ui/text/Font.h"
#include "game/data/DataMgr.h"
#include "game/data/TextLookup.h"
#include "game/framework/TextUtil.h"
#include "game/data/tables/ItemRow.h"
#include "game/data/tables/TextTable.h"
#include "game/ui/UIMgr.h"
#include "game/windows/prompts/DialogWindow.h"
#include "game/windows/prompts/PromptMgr.h"
#include "game/windows/prompts/RewardPromptUtil.h"
#include "game/windows/prompts/TipWindow.h"
#include "game/framework/DialogCallback.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/System/Delegate.h"
#include "tests/engine/ui/script/gles/UIFrameGLESTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace
{
using NuvraEngine::Color;
using NuvraEngine::GameObject;
using UIText = NuvraEngine::UI::Text;

constexpr int kFrameWidth = 1136;
constexpr int kFrameHeight = 640;
constexpr uint8_t kPanel[3] = {40, 40, 60};
constexpr uint8_t kButtons[3][3] = {{200, 60, 50}, {60, 170, 80}, {60, 90, 210}};
constexpr uint8_t kScene[3] = {90, 120, 70};
constexpr float kPanelY = -30.0f;
constexpr float kButtonX[3] = {-200.0f, 0.0f, 200.0f};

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

class PromptsFrameGLESTest : public UIFrameGLESFixture
{
protected:
    PromptsFrameGLESTest() : UIFrameGLESFixture(kFrameWidth, kFrameHeight) { Pressed().clear(); }
    ~PromptsFrameGLESTest() override
    {
        UIMgr::ResetStatics();
        TextUtil::SetTextSource(nullptr);
        DataMgr::DestroyInstance();
    }

    UIText* Label(const char* name, GameObject* parent, float x, float y, float w, float h, int size)
    {
        UIText* text = Add<UIText>(Element(name, parent, x, y, w, h));
        text->set_font(font);
        text->set_fontSize(size);
        return text;
    }

    // The frame pixel of a point in canvas units from the canvas's centre.
    static void ToFrame(float x, float y, int& px, int& py)
    {
        px = int(std::floor(kFrameWidth * 0.5f + x));
        py = int(std::floor(kFrameHeight * 0.5f + y));
    }

    NuvraEngine::Font* font = nullptr;
};
} // namespace

TEST_F(PromptsFrameGLESTest, TheThreeButtonDialogATipAndTheRewardPromptDrawOverTheScene)
{
    GameObject* canvas = CameraCanvas();
    ASSERT_NE(canvas, nullptr);
    font = OSFontWithMaterial();
    ASSERT_NE(font, nullptr);
    UIMgr* ui = UIMgr::Attach(NewObject("UIMgr"));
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

    // The scene's stand-in: a ground band across the lower half.
    Image("Ground", canvas, 0, -160, kFrameWidth, 320, Of(kScene));

    // Window 1, laid out with the names the dialog looks its elements up by.
    GameObject* dialogRoot = Element("Dialog", canvas, 0, 0, kFrameWidth, kFrameHeight);
    dialogRoot->SetActive(false);
    GameObject* panel = Image("MessagePanel", dialogRoot, 0, kPanelY, 640, 320, Of(kPanel))->get_gameObject();
    Label("Title", panel, 0, 120, 600, 40, 24);
    Label("Body", panel, 0, 40, 600, 80, 18);
    GameObject* row = Element("Buttons", panel, 0, -100, 600, 80);
    const char* names[3] = {"LeftButton", "MiddleButton", "RightButton"};
    for (int i = 0; i < 3; ++i)
    {
        GameObject* button = Image(names[i], row, kButtonX[i], 0, 160, 60, Of(kButtons[i]))->get_gameObject();
        if (i > 0)
            Label("Label", button, 0, 0, 80, 24, 14);
    }
    DialogWindow* dialog = dialogRoot->AddComponent<DialogWindow>();
    dialog->InitWidgets();
    dialog->OnInit();
    ASSERT_TRUE(ui->RegisterWindow(DialogWindow::kWindowId, dialog));

    // Window 5 with its two tip slots.
    GameObject* tipsRoot = Element("Tips", canvas, 0, 0, kFrameWidth, kFrameHeight);
    tipsRoot->SetActive(false);
    for (int i = 0; i < TipWindow::kSlotCount; ++i)
    {
        const std::string index = std::to_string(i);
        GameObject* slot = Element(("TipSlot" + index).c_str(), tipsRoot, 0, 275 - 70.0f * i, 520, 60);
        Add<NuvraEngine::UI::Image>(Element(("TipBack" + index).c_str(), slot, 0, 0, 520, 60))
            ->set_color(Color{0, 0, 0, 0.6f});
        Label(("TipText" + index).c_str(), slot, 0, 0, 500, 56, 18);
    }
    TipWindow* tips = tipsRoot->AddComponent<TipWindow>();
    tips->OnInit();
    ASSERT_TRUE(ui->RegisterWindow(TipWindow::kWindowId, tips));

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
    std::string error;
    EXPECT_TRUE(WritePng("prompts-frame.png", error)) << error;

    // The buttons sit where the dialog's layout left the row.
    const NuvraEngine::Vector3 rowAt = row->get_transform()->get_localPosition();
    for (int i = 0; i < 3; ++i)
    {
        // Left of each button's label.
        int x = 0, y = 0;
        ToFrame(kButtonX[i] + rowAt.x - 60, kPanelY + rowAt.y, x, y);
        EXPECT_TRUE(Near(x, y, kButtons[i])) << names[i] << ": " << Describe(x, y);
    }
    int x = 0, y = 0;
    ToFrame(-280, kPanelY - 20, x, y);
    EXPECT_TRUE(Near(x, y, kPanel)) << "the panel: " << Describe(x, y);
    ToFrame(-500, -250, x, y);
    EXPECT_TRUE(Near(x, y, kScene)) << "the scene: " << Describe(x, y);

    // Each press runs its callback; the next frame closes the dialog, which the next show opens.
    for (int i = 0; i < 3; ++i)
    {
        prompts->ShowThreeButtonDialog(Text("Rewards waiting"), Text("Again"), Callback<0>(), 10, Callback<1>(), 11,
                                       Text("Later"), Callback<2>(), 12, Text("Take"), 4);
        dialog->PressMessageButton(i);
        dialog->Update();
        EXPECT_FALSE(dialog->IsShown());
    }
    EXPECT_EQ(Pressed(), (std::vector<std::string>{"left 10", "middle 11", "right 12"}));
}
