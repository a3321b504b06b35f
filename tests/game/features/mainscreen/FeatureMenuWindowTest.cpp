// Window 21: the row built once from the template (titles, kind labels in their colours), the
// open functions by the main unit's level (the lock test a strict less-than, the lock text with
// the level), the two open modes with their positions, one listener per open button however often
// the window is shown, and a press opening the function with the window's mode.
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/events/ListenerCall.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/framework/TextUtil.h"
#include "game/ui/UIMgr.h"
#include "game/features/entries/EntryListMgr.h"
#include "game/features/entries/FunctionMenuMgr.h"
#include "game/features/featuremenu/views/FeatureMenuWindow.h"
#include "game/features/help/views/StaticInfoWindow.h"
#include "platform/runtime/System/String.h"
#include "tests/engine/ui/script/UIScriptTestSupport.h"
#include "tests/game/framework/EchoTextSource.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using NuvraEngine::GameObject;
using UIText = NuvraEngine::UI::Text;

namespace
{
// The id items 1 and 5 open in the last test; the fixture registers a window under it so that a
// press has a target.
constexpr int32_t kUpgradeWindow = 22;

// Builds window 21's widget tree by hand and drives it through the UI manager. The player data,
// entry list, function menu and navigation stack are process-wide, so they are cleared both before
// and after each test.
class FeatureMenuWindowTest : public UIScriptTest
{
protected:
    FeatureMenuWindowTest()
    {
        Reset();
        // Kept so the destructor can put it back: the echo source is a member of the fixture and
        // dies with it.
        previousSource = TextUtil::GetTextSource();
        TextUtil::SetTextSource(&texts);
        ui = UIMgr::Attach(NewObject("UIMgr"));
        GameObject* canvas = MakeCanvas("Canvas");

        GameObject* root = MakeElement("UI021FeatureMenu", canvas, 0, 0, 1136, 640);
        window = root->AddComponent<FeatureMenuWindow>();
        GameObject* row = MakeElement("UI021FeatureMenuRow", root, 0, 0, 800, 500);
        auto* grid = row->AddComponent<NuvraEngine::UI::GridLayoutGroup>();
        // A cell's 150 plus the spacing of 10 gives the 160 per item that the row width check in
        // the first test relies on.
        grid->set_cellSize({150.0f, 200.0f});
        grid->set_spacing({10.0f, 0.0f});
        // Only this template is handed to the window, not the widgets inside it. The window has to
        // find the button, texts, hint and icon among the item's children, so keep the child names
        // as they are.
        GameObject* item = MakeElement("Item", row, 0, 0, 150, 200);
        MakeElement("Button", item, 0, 0, 100, 40)->AddComponent<NuvraEngine::UI::Button>();
        for (const char* name : {"Lock", "Title", "Kind"})
            MakeElement(name, item, 0, 0, 100, 30)->AddComponent<UIText>();
        MakeElement("Hint", item, 0, 0, 20, 20);
        MakeElement("Icon", item, 0, 0, 64, 64)->AddComponent<NuvraEngine::UI::Image>();
        window->itemTemplate = item;
        window->sideWidget = MakeElement("Side", root, 0, 0, 100, 500)->AddComponent<NuvraEngine::UI::Image>();
        window->offsetObject = MakeElement("Offset", root, 0, 0, 100, 100);
        // Hidden before it is registered, so each test begins with the window closed and its own
        // first Show opens it.
        root->SetActive(false);
        EXPECT_TRUE(ui->RegisterWindow(FeatureMenuWindow::kWindowId, window));

        GameObject* other = MakeElement("Upgrade", canvas, 0, 0, 100, 100);
        EXPECT_TRUE(ui->RegisterWindow(kUpgradeWindow, other->AddComponent<StaticInfoWindow>()));
        other->SetActive(false);
    }
    ~FeatureMenuWindowTest() override
    {
        // Comes first because TextUtil holds a pointer to the fixture's own source, which is gone
        // once the fixture is destroyed.
        TextUtil::SetTextSource(previousSource);
        NuvraEngine::Object::DestroyImmediate(ui->get_gameObject());
        UIMgr::ResetStatics();
        Reset();
    }
    static void Reset()
    {
        UIMgr::ClearNavigationStack();
        FunctionMenuMgr::DestroyInstance();
        EntryListMgr::DestroyInstance();
        PlayerDataMgr::DestroyInstance();
    }
    // Shows window 21 with the arguments as a managed array. The main level is set first because
    // showing the window is what decides which functions are open. An empty list gives an array of
    // length 0, not null.
    void Show(std::vector<int32_t> args, uint16_t level)
    {
        PlayerDataMgr::get_Instance()->SetMainLevel(level);
        auto* array = System::ArrayOf<int32_t>::New(static_cast<int32_t>(args.size()));
        for (size_t i = 0; i < args.size(); ++i)
            array->At(static_cast<int32_t>(i)) = args[i];
        ui->ShowWindow(FeatureMenuWindow::kWindowId, array);
    }
    // Counts the items whose button object is itself switched on. A locked function has its button
    // off, so this is the number of open functions.
    int32_t OpenCount() const
    {
        int32_t open = 0;
        for (int32_t i = 0; i < window->GetCount(); ++i)
            open += window->GetItem(i).button->get_gameObject()->get_activeSelf() ? 1 : 0;
        return open;
    }
    static std::string TextOf(UIText* text)
    {
        return text->get_text() != nullptr ? text->get_text()->ToUtf8() : std::string();
    }
    // Writes the newest navigation entry as its id, a colon and its arguments: window 22 with
    // arguments 1 and 1 reads "22:1,1". An empty stack gives "none", and an entry with null
    // arguments ends at the colon.
    static std::string TopEntry()
    {
        auto* stack = UIMgr::GetNavigationStack();
        if (stack->GetLength() == 0)
            return "none";
        const NavEntry& top = stack->At(stack->GetLength() - 1);
        std::string text = std::to_string(top.id) + ":";
        for (int32_t i = 0; top.args != nullptr && i < top.args->GetLength(); ++i)
            text += (i > 0 ? "," : "") + std::to_string(top.args->At(i));
        return text;
    }

    // Answers a text id with "t" and the id, so a label's expected text names the id it came from.
    EchoTextSource texts{"t"};
    TextSource* previousSource = nullptr;
    UIMgr* ui = nullptr;
    FeatureMenuWindow* window = nullptr;
};
} // namespace

TEST_F(FeatureMenuWindowTest, TheRowIsBuiltOnceWithTitlesAndKindLabels)
{
    Show({1, 0}, 8);
    ASSERT_EQ(window->GetCount(), 7);
    // The template only serves as the pattern for the copies, so it must not appear as an eighth
    // item.
    EXPECT_FALSE(window->itemTemplate->get_activeSelf());
    struct Label
    {
        const char* title;
        const char* kind;
        // The green channel on the 0-255 scale, which is enough to tell the three kind colours
        // apart: 231 for kind 0, 120 for kind 1 and 242 for kind 2.
        float green;
    };
    // Kinds 1, 0, 2, 2, 1, 0, 1 in entry order.
    const Label labels[] = {{"t20826", "t21499", 120}, {"t20244", "t21500", 231}, {"t21452", "t21498", 242},
                            {"t20714", "t21498", 242}, {"t21033", "t21499", 120}, {"t21578", "t21500", 231},
                            {"t20766", "t21499", 120}};
    for (int32_t i = 0; i < 7; ++i)
    {
        SCOPED_TRACE(i);
        const FeatureMenuItemRefs& item = window->GetItem(i);
        EXPECT_TRUE(item.root->get_activeSelf());
        EXPECT_EQ(TextOf(item.titleText), labels[i].title);
        EXPECT_EQ(TextOf(item.kindText), labels[i].kind);
        // Colour components are floats from 0 to 1, so the value is scaled up and compared with a
        // small tolerance.
        EXPECT_NEAR(item.kindText->get_color().g * 255.0f, labels[i].green, 0.01f);
    }
    // Seven cells of 150 plus 10: the row's width; a second show builds nothing again.
    EXPECT_FLOAT_EQ(window->rowTransform->get_sizeDelta().x, 7 * 160.0f);
    EXPECT_FLOAT_EQ(window->rowTransform->get_sizeDelta().y, 500.0f);
    Show({1, 0}, 8);
    // The template and its seven copies share one parent, which makes 8 children. Building the row
    // again on the second show would give 15.
    EXPECT_EQ(window->itemTemplate->get_transform()->get_parent()->get_childCount(), 8);
}

TEST_F(FeatureMenuWindowTest, TheMainLevelOpensTheFunctionsFromTheirLevelOn)
{
    // Unlock levels 0, 9, 10, 17, 19, 22, 26 in entry order.
    const std::pair<uint16_t, int32_t> cases[] = {{0, 1}, {8, 1}, {9, 2}, {10, 3}, {25, 6}, {26, 7}, {300, 7}};
    // The same window is shown again at each level, so every show must work out the locks anew.
    // Level 8 opens only the first function, level 9 meets the second one's requirement exactly
    // and opens it, and level 25 still leaves the last one, at 26, locked.
    for (const auto& [level, open] : cases)
    {
        SCOPED_TRACE(level);
        Show({1, 0}, level);
        EXPECT_EQ(OpenCount(), open);
    }
    // Goes back from level 300 to 8, so the second function, open a moment ago, has to lock again.
    Show({1, 0}, 8);
    const FeatureMenuItemRefs& locked = window->GetItem(1);
    // Text 68741 followed by the level that unlocks the function, 9.
    EXPECT_EQ(TextOf(locked.lockText), "t687419");
    EXPECT_FALSE(locked.hintObject->get_activeSelf());
    const FeatureMenuItemRefs& open = window->GetItem(0);
    EXPECT_EQ(TextOf(open.lockText), "");
    // An open function's button object is named after the function's title text id.
    EXPECT_EQ(open.button->get_gameObject()->get_name()->ToUtf8(), "20826");
    // A function locked again keeps the name its button got while open.
    EXPECT_EQ(locked.button->get_gameObject()->get_name()->ToUtf8(), "20244");
}

TEST_F(FeatureMenuWindowTest, TheHintFollowsTheFunctionsNoticeWhileOpen)
{
    // This notice belongs to the second function. Level 9 is the lowest that opens it, and the
    // first function is open too but has no notice, so its hint stays off.
    FunctionMenuMgr::get_Instance()->SetNotice(FunctionMenuMgr::kAdvanceKey, true);
    Show({1, 0}, 9);
    EXPECT_TRUE(window->GetItem(1).hintObject->get_activeSelf());
    EXPECT_FALSE(window->GetItem(0).hintObject->get_activeSelf());
}

TEST_F(FeatureMenuWindowTest, TheOpenModeDecidesTheSideWidgetAndThePositions)
{
    struct Case
    {
        std::vector<int32_t> args;
        int32_t mode;
        bool side;
        float x;
    };
    // The second argument picks the mode: 2 gives mode 0, while 0, 3 or no second argument gives
    // mode 1. The pairs {4, 2} and {4, 3} share their first value to show that it plays no part.
    // Mode 0 shows the side widget and places the offset object 80 units further right, at -218
    // instead of -298.
    const Case cases[] = {
        {{1, 0}, 1, false, -298.0f},
        {{4, 2}, 0, true, -218.0f},
        {{5}, 1, false, -298.0f},
        {{4, 3}, 1, false, -298.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.args.size() * 10 + c.args[0]);
        Show(c.args, 26);
        EXPECT_EQ(window->GetOpenMode(), c.mode);
        EXPECT_EQ(window->unitIndex, c.args[0]);
        EXPECT_EQ(window->sideWidget->get_gameObject()->get_activeSelf(), c.side);
        EXPECT_FLOAT_EQ(window->offsetObject->get_transform()->get_localPosition().x, c.x);
        // The row's own x is the same in both modes; only the offset object moves.
        EXPECT_FLOAT_EQ(window->rowTransform->get_localPosition().x, -525.0f);
    }
    // No argument at all: the runtime's index error, nothing shown further.
    EXPECT_ANY_THROW(window->OnShow(System::ArrayOf<int32_t>::New(0)));
}

TEST_F(FeatureMenuWindowTest, EachOpenButtonKeepsOneListenerAndOpensItsFunction)
{
    // Level 26 opens all seven functions, so the listener check covers every button. The window is
    // shown twice because a show that added a listener without removing the old one would leave
    // two, and one press would open the function twice.
    Show({1, 0}, 26);
    Show({1, 0}, 26);
    for (int32_t i = 0; i < window->GetCount(); ++i)
        EXPECT_EQ(window->GetItem(i).button->get_onClick()->GetCallList()->GetRuntimeCount(), 1) << i;

    // From the main screen the function reselects the list's first entry: [1, 1] for window 22.
    window->GetItem(1).button->get_onClick()->Invoke();
    EXPECT_EQ(TopEntry(), "22:1,1");
    // The press also moves the entry list's selection, and the window's unit index must agree with
    // it afterwards.
    EXPECT_EQ(window->unitIndex, EntryListMgr::get_Instance()->GetSelectedRow());

    // Emptied so that the next check can only see the entry made by the second press.
    UIMgr::ClearNavigationStack();
    // A second argument of 2 means mode 0, and the 0 that ends "22:2,0" is that mode. The press
    // above was made in mode 1 and ended in 1.
    Show({3, 2}, 26);
    window->GetItem(5).button->get_onClick()->Invoke();
    EXPECT_EQ(TopEntry(), "22:2,0");
}
