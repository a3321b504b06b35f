// The battle screen's unit detail panel on real UI objects: the percent shown (0.999 gives 99,
// 1.0 and above 100), the bar's colour bands (green to 0.5, yellow to 0.3, red below), selecting
// a known and an unknown unit, the name tint by side, deselecting, and the health tween of the
// selected unit only.
#include "game/windows/battle/BattleWindow.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/framework/TextUtil.h"
#include "game/windows/battle/rules/BattleManData.h"
#include "platform/kits/tween/DOTween.h"
#include "tests/game/framework/EchoTextSource.h"
#include "tests/game/windows/battle/BattleFlowFixtures.h"

namespace
{
class BattleDetailPanelTest : public BattleFlowTest
{
protected:
    void SetUp() override
    {
        BattleFlowTest::SetUp();
        TextUtil::SetTextSource(&texts);
        window = NewObject("battle window")->AddComponent<BattleWindow>();
        root = NewObject("detail");
        health = NewObject("health", root)->AddComponent<NuvraEngine::UI::Text>();
        bar = NewObject("bar", root)->AddComponent<NuvraEngine::UI::Image>();
        tint = NewObject("tint", root)->AddComponent<NuvraEngine::UI::Image>();
        window->SetDetailParts(root, health, bar, tint);
        root->SetActive(false);
    }
    void TearDown() override
    {
        DG::Tweening::DOTween::KillAll();
        TextUtil::SetTextSource(nullptr);
        BattleFlowTest::TearDown();
    }
    std::string HealthText() { return System::String::ToUtf8(health->get_text()); }

    EchoTextSource texts{"t"};
    BattleWindow* window = nullptr;
    NuvraEngine::GameObject* root = nullptr;
    NuvraEngine::UI::Text* health = nullptr;
    NuvraEngine::UI::Image* bar = nullptr;
    NuvraEngine::UI::Image* tint = nullptr;
};
} // namespace

TEST_F(BattleDetailPanelTest, PercentsAndColourBands)
{
    EXPECT_EQ(BattleWindow::HealthPercent(0.999f), 99);
    EXPECT_EQ(BattleWindow::HealthPercent(1.0f), 100);
    EXPECT_EQ(BattleWindow::HealthPercent(1.7f), 100);
    EXPECT_EQ(BattleWindow::HealthPercent(0.0f), 0);
    struct Band
    {
        float fill, r, g, b;
    };
    const Band bands[] = {{0.5f, 156, 255, 88}, {0.49f, 255, 255, 0}, {0.3f, 255, 255, 0}, {0.29f, 255, 0, 0}};
    for (const Band& band : bands)
    {
        bar->set_fillAmount(band.fill);
        window->ColourHealthBar();
        EXPECT_NEAR(bar->get_color().r * 255, band.r, 0.01) << band.fill;
        EXPECT_NEAR(bar->get_color().g * 255, band.g, 0.01) << band.fill;
        EXPECT_NEAR(bar->get_color().b * 255, band.b, 0.01) << band.fill;
    }
}

TEST_F(BattleDetailPanelTest, SelectingShowsTheUnitAndOnlyItsHealthIsTweened)
{
    mgr->ResetBattle();
    std::vector<BattleManData*> units = PlaceLineUp({{1, 4, 7, 1000, 10, 1, 10}, {0, 0, 8, 1000, 10, 1, 10}});
    BattleUnitState record = units[0]->GetRecord();
    record.name = System::String::NewUtf8("Ogre");
    units[0]->SetRecord(record);
    units[0]->SetHp(999);

    window->SelectUnit(12345);
    EXPECT_EQ(window->GetSelectedUnitId(), 0);
    EXPECT_FALSE(root->get_activeSelf());

    window->SelectUnit(units[0]->GetSerial());
    EXPECT_EQ(window->GetSelectedUnitId(), units[0]->GetSerial());
    EXPECT_TRUE(root->get_activeSelf());
    EXPECT_FLOAT_EQ(bar->get_fillAmount(), 0.999f);
    EXPECT_EQ(HealthText(), "Ogret20980");
    EXPECT_NEAR(tint->get_color().r, 1.0f, 1e-4f);
    EXPECT_NEAR(tint->get_color().g, 0.0f, 1e-4f);

    // Another unit's health changes nothing; the selected one's bar moves over 0.8 x 0.8 s.
    turns->SetTimeFactor(0.8f);
    window->AnimateUnitHealth(units[1]->GetSerial(), nullptr, 0.1f);
    window->AnimateUnitHealth(units[0]->GetSerial(), System::String::NewUtf8("Ogre"), 0.2f);
    DG::Tweening::DOTween::ManualUpdate(0.625f);
    EXPECT_GT(bar->get_fillAmount(), 0.2f);
    DG::Tweening::DOTween::ManualUpdate(0.03125f);
    EXPECT_FLOAT_EQ(bar->get_fillAmount(), 0.2f);
    EXPECT_NEAR(bar->get_color().g, 0.0f, 1e-4f) << "red below 0.3";

    window->SelectUnit(units[1]->GetSerial());
    EXPECT_NEAR(tint->get_color().g * 255, 217, 0.01) << "green for side 0";
    window->DeselectUnit();
    EXPECT_EQ(window->GetSelectedUnitId(), 0);
    EXPECT_FALSE(root->get_activeSelf());
}
