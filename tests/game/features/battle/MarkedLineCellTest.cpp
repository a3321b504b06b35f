// The marked-line cells of window 11's list: the background's size by whether the cell's line is
// the window's marked line (less the cell's sideways offset), a size already normal left alone,
// the effects a cell keeps (the same id starts nothing, another stops the kept one first), no
// marked line at -1, nothing without window 11, and a new battle unmarking the line.
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/ui/Image.h"
#include "game/ui/UIMgr.h"
#include "game/features/battle/views/BattleWindow.h"
#include "game/features/battle/views/MarkedLineCell.h"
#include "game/features/battle/rules/BattleMgr.h"
#include "platform/runtime/New.h"
#include "tests/game/features/battle/rules/BattleFixtures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using NuvraEngine::Vector2;

// What the effect hooks were asked: "play <id>" and "stop <id>".
std::vector<std::string> g_Effects;

class FakeEffect final : public System::Object
{
public:
    explicit FakeEffect(uint16_t id) : id(id) {}
    uint16_t id;
};

MarkedLineCell::EffectHooks RecordingHooks()
{
    return {[](int32_t, uint16_t id, NuvraEngine::Transform*) -> System::Object* {
                g_Effects.push_back("play " + std::to_string(id));
                return Runtime::New<FakeEffect>(id);
            },
            [](System::Object* handle) { g_Effects.push_back("stop " + std::to_string(static_cast<FakeEffect*>(handle)->id)); },
            [](System::Object* handle) { return static_cast<FakeEffect*>(handle)->id; }};
}

class MarkedLineCellTest : public BattleTest
{
protected:
    void SetUp() override
    {
        BattleTest::SetUp();
        RegisterMarkedLineCellClasses();
        g_Effects.clear();
        MarkedLineCell::SetEffectHooks(RecordingHooks());
        UIMgr::ResetStatics();
        ui = UIMgr::Attach(NewObject("ui"));
        window = NewObject("Wi11Battle")->AddComponent<BattleWindow>();
        ASSERT_TRUE(ui->RegisterWindow(BattleWindow::kWindowId, window));
        NuvraEngine::GameObject* root = NewObject("Cell");
        root->AddComponent<NuvraEngine::RectTransform>();
        cell = root->AddComponent<MarkedLineCell>();
        NuvraEngine::GameObject* back = NewObject("Background", root);
        back->AddComponent<NuvraEngine::RectTransform>();
        cell->background = back->AddComponent<NuvraEngine::UI::Image>();
        backRect = dynamic_cast<NuvraEngine::RectTransform*>(back->get_transform());
        cellRect = dynamic_cast<NuvraEngine::RectTransform*>(root->get_transform());
        ASSERT_NE(backRect, nullptr);
        ASSERT_NE(cellRect, nullptr);
    }
    void TearDown() override
    {
        MarkedLineCell::SetEffectHooks({nullptr, nullptr, nullptr});
        UIMgr::ResetStatics();
        BattleTest::TearDown();
    }

    // The cell at a line, a sideways offset and a background size, after one frame.
    Vector2 SizeAfterFrame(int32_t line, float x, Vector2 size)
    {
        cell->Fill(line);
        cellRect->set_anchoredPosition(Vector2{x, 0});
        backRect->set_sizeDelta(size);
        cell->Update();
        return backRect->get_sizeDelta();
    }

    UIMgr* ui = nullptr;
    BattleWindow* window = nullptr;
    MarkedLineCell* cell = nullptr;
    NuvraEngine::RectTransform* backRect = nullptr;
    NuvraEngine::RectTransform* cellRect = nullptr;
};
} // namespace

TEST_F(MarkedLineCellTest, TheMarkedLineIsWideLessItsOffsetAndTheOthersNormal)
{
    EXPECT_EQ(window->markedLine, -1);
    struct Case
    {
        int32_t marked;
        int32_t line;
        float x;
        Vector2 before;
        Vector2 after;
        std::vector<std::string> effects; // with the effect kept
    };
    const Case cases[] = {
        {4, 4, 0, {156, 50}, {205, 50}, {"play 43"}},
        {4, 4, 30, {156, 50}, {175, 50}, {"play 43"}},
        {4, 4, -30, {300, 10}, {175, 50}, {"play 43"}},
        {4, 3, 30, {205, 50}, {156, 50}, {"play 42"}},
        {4, 3, 0, {156, 50}, {156, 50}, {}}, // already normal: untouched
        {-1, 0, 0, {205, 50}, {156, 50}, {"play 42"}}, // -1 marks no line
    };
    for (const Case& c : cases)
    {
        window->markedLine = c.marked;
        for (bool kept : {false, true})
        {
            cell->StopEffect();
            g_Effects.clear();
            cell->effectFlag = kept;
            EXPECT_EQ(SizeAfterFrame(c.line, c.x, c.before), c.after) << c.marked << " " << c.line << " " << c.x;
            EXPECT_EQ(g_Effects, kept ? c.effects : std::vector<std::string>{}) << c.marked << " " << c.line;
        }
    }
    // A fill keeps the line and hides the cell, which has no entry to show.
    EXPECT_EQ(cell->GetLine(), 0);
    EXPECT_FALSE(cell->get_gameObject()->get_activeSelf());

    // Without window 11 nothing changes; a new battle unmarks the line.
    window->markedLine = 2;
    mgr->ResetBattle();
    EXPECT_EQ(window->markedLine, -1);
    UIMgr::ResetStatics();
    mgr->SetBattleWindow(nullptr);
    EXPECT_EQ(SizeAfterFrame(1, 0, {300, 10}), (Vector2{300, 10}));
}

TEST_F(MarkedLineCellTest, PlayingTheKeptEffectStartsNothingAndAnotherStopsItFirst)
{
    cell->PlayEffect(42);
    cell->PlayEffect(42);
    EXPECT_EQ(g_Effects, (std::vector<std::string>{"play 42"}));
    cell->PlayEffect(43);
    cell->StopEffect();
    cell->StopEffect();
    EXPECT_EQ(g_Effects, (std::vector<std::string>{"play 42", "stop 42", "play 43", "stop 43"}));
    EXPECT_EQ(cell->GetEffect(), nullptr);

    // A marked cell that keeps its effect plays it once however many frames pass.
    g_Effects.clear();
    window->markedLine = 1;
    cell->effectFlag = true;
    for (int frame = 0; frame < 3; ++frame)
        SizeAfterFrame(1, 0, {156, 50});
    EXPECT_EQ(g_Effects, (std::vector<std::string>{"play 43"}));
}
