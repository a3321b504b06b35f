// Messages of the helpers through the prompt manager into the tip window.
#include "game/data/DataMgr.h"
#include "game/data/tables/TextTable.h"
#include "game/ui/gameutil/GameUtil.h"
#include "game/features/prompts/PromptMgr.h"
#include "game/ui/UIMgr.h"
#include "game/features/prompts/views/TipWindow.h"
#include "tests/engine/scripting/api/ApiTestHost.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
std::string TipText(TipWindow* window)
{
    return window->GetTipText() == nullptr ? "<none>" : System::String::ToUtf8(window->GetTipText());
}

class GameUtilPromptTest : public ApiTest
{
protected:
    GameUtilPromptTest()
    {
        // Codes 7 and 9 share text 21669, so a test that steps between them has to put another
        // code in between to see the tip change.
        const std::pair<uint32_t, const char*> texts[] = {
            {21665, "code 2"}, {21669, "code 7 and 9"}, {21670, "code 8"}, {210556, "code 14"}};
        auto* rows = System::ArrayOf<TextTable>::New(static_cast<int32_t>(std::size(texts)));
        for (int32_t i = 0; i < rows->GetLength(); ++i)
            rows->At(i) = TextTable{texts[i].first, System::String::NewUtf8(texts[i].second)};
        DataMgr::get_Instance()->StoreTextTable(rows);
        ui = UIMgr::Attach(NewObject("UIMgr"));
    }

    // A tip window registered as window 5, hidden.
    TipWindow* RegisterTipWindow()
    {
        NuvraEngine::GameObject* holder = NewObject("TipWindow");
        // The holder is inactive before the component is added, so an active holder later in a
        // test can only come from a message that showed the window.
        holder->SetActive(false);
        TipWindow* window = holder->AddComponent<TipWindow>();
        // EXPECT_TRUE and not ASSERT_TRUE: the fatal form returns without a value, which does not
        // compile in a method that returns a pointer.
        EXPECT_TRUE(ui->RegisterWindow(TipWindow::kWindowId, window));
        return window;
    }

    UIMgr* ui = nullptr;
};
} // namespace

TEST_F(GameUtilPromptTest, ServerErrorsShowTheirMessageAsATip)
{
    // No tip window yet: nothing shows and nothing is loaded.
    GameUtil::ShowServerError(2);
    EXPECT_EQ(ui->GetWindow(TipWindow::kWindowId), nullptr);

    TipWindow* window = RegisterTipWindow();
    struct Case
    {
        int32_t code;
        const char* shown;
    };
    // Codes outside 2 to 14 leave the last tip as it was.
    const Case cases[] = {{2, "code 2"}, {9, "code 7 and 9"}, {1, "code 7 and 9"}, {8, "code 8"},
                          {7, "code 7 and 9"}, {15, "code 7 and 9"}, {14, "code 14"}};
    // The cases share one window and their order matters: 1 follows 9 and 15 follows 7, each
    // expecting the text just shown, while 8 between them proves that code 7 writes its text anew.
    for (const Case& c : cases)
    {
        GameUtil::ShowServerError(c.code);
        EXPECT_EQ(TipText(window), c.shown) << c.code;
        // Holds for codes 1 and 15 too, since the style of the tip before them is left in place.
        EXPECT_EQ(window->GetTipStyle(), GameUtil::kServerMessageStyle);
    }
    EXPECT_TRUE(ui->IsWindowVisible(TipWindow::kWindowId));
    EXPECT_TRUE(window->get_gameObject()->get_activeSelf());
}

TEST_F(GameUtilPromptTest, StylesWithoutTextShowTheWindowAlone)
{
    TipWindow* window = RegisterTipWindow();
    // Style 10 shows the window but drops the text it is given, so the tip text stays null.
    PromptMgr::get_Instance()->ShowMessage(10, System::String::NewUtf8("ignored"));
    EXPECT_EQ(TipText(window), "<none>");
    EXPECT_TRUE(window->IsShown());

    // Hidden again first; otherwise IsShown() at the end would still be true from the style 10
    // message.
    ui->HideWindow(TipWindow::kWindowId, false);
    EXPECT_FALSE(ui->IsWindowVisible(TipWindow::kWindowId));
    PromptMgr::get_Instance()->ShowMessage(12, System::String::NewUtf8("taken"));
    EXPECT_EQ(TipText(window), "taken");
    EXPECT_EQ(window->GetTipStyle(), 12);
    EXPECT_TRUE(window->IsShown());

    // A second window under the same id is refused.
    NuvraEngine::GameObject* other = NewObject("Other");
    EXPECT_FALSE(ui->RegisterWindow(TipWindow::kWindowId, other->AddComponent<TipWindow>()));
}

TEST_F(GameUtilPromptTest, AWindowOfAnotherClassShowsNothing)
{
    NuvraEngine::GameObject* holder = NewObject("Plain");
    holder->SetActive(false);
    // The id is taken, but by a plain WindowBase, so a lookup by id alone would find a window that
    // cannot show a tip.
    WindowBase* plain = holder->AddComponent<WindowBase>();
    ASSERT_TRUE(ui->RegisterWindow(TipWindow::kWindowId, plain));
    PromptMgr::get_Instance()->ShowMessage(7, System::String::NewUtf8("lost"));
    EXPECT_FALSE(plain->IsShown());
    EXPECT_FALSE(holder->get_activeSelf());
}

TEST_F(GameUtilPromptTest, ADestroyedTipWindowShowsNothing)
{
    TipWindow* window = RegisterTipWindow();
    NuvraEngine::Object::DestroyImmediate(window);
    PromptMgr::get_Instance()->ShowMessage(7, System::String::NewUtf8("lost"));
    EXPECT_FALSE(ui->IsWindowVisible(TipWindow::kWindowId));
    // Read through the pointer to the destroyed component: no tip was set before, so null means
    // the message wrote nothing into it.
    EXPECT_EQ(window->GetTipText(), nullptr);
}
