// The battle screen's unit card on real UI images: the hit-point bar's colour once its tween
// ends (0.5 green, 0.3 yellow, 0.29 red) after time factor x 0.8 s, and the ready glow started
// once for two full energy bars and stopped below.
#include "game/windows/battle/BattleUnitCard.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/ui/Image.h"
#include "platform/kits/tween/DOTween.h"
#include "tests/game/windows/battle/BattleFlowFixtures.h"

#include <vector>

namespace
{
std::vector<uint16_t> g_Played;
int g_Stopped = 0;

System::Object* RecordPlay(uint16_t id, bool, NuvraEngine::Transform* target)
{
    g_Played.push_back(id);
    return target;
}
void RecordStop(System::Object*)
{
    ++g_Stopped;
}

class BattleUnitCardTest : public BattleFlowTest
{
protected:
    void SetUp() override
    {
        BattleFlowTest::SetUp();
        g_Played.clear();
        g_Stopped = 0;
        BattleUnitCard::SetEffectHooks(&RecordPlay, &RecordStop);
        NuvraEngine::GameObject* object = NewObject("card");
        hp = NewObject("hp", object)->AddComponent<NuvraEngine::UI::Image>();
        energy = NewObject("energy", object)->AddComponent<NuvraEngine::UI::Image>();
        ready = NewObject("ready", object);
        card = object->AddComponent<BattleUnitCard>();
        card->SetParts(hp, energy, ready, nullptr);
        card->Setup(5, 1.0f, 0.0f);
    }
    void TearDown() override
    {
        BattleUnitCard::SetEffectHooks(nullptr, nullptr);
        DG::Tweening::DOTween::KillAll();
        BattleFlowTest::TearDown();
    }

    BattleUnitCard* card = nullptr;
    NuvraEngine::UI::Image* hp = nullptr;
    NuvraEngine::UI::Image* energy = nullptr;
    NuvraEngine::GameObject* ready = nullptr;
};
} // namespace

TEST_F(BattleUnitCardTest, TheHpBarTakesItsColourWhenItsTweenEnds)
{
    struct Case
    {
        float fraction, g, b;
        float r;
    };
    const Case cases[] = {{0.5f, 1.0f, 88.0f / 255.0f, 156.0f / 255.0f},
                          {0.3f, 1.0f, 0.0f, 1.0f},
                          {0.29f, 0.0f, 0.0f, 1.0f}};
    turns->SetTimeFactor(0.5f);
    for (const Case& c : cases)
    {
        card->SetHp(c.fraction);
        // 0.5 x 0.8 s: not done after 0.375 s, done after 0.4.
        DG::Tweening::DOTween::ManualUpdate(0.375f);
        EXPECT_GT(hp->get_fillAmount(), c.fraction) << c.fraction;
        DG::Tweening::DOTween::ManualUpdate(0.03125f);
        EXPECT_FLOAT_EQ(hp->get_fillAmount(), c.fraction);
        const NuvraEngine::Color colour = hp->get_color();
        EXPECT_NEAR(colour.r, c.r, 1e-4f) << c.fraction;
        EXPECT_NEAR(colour.g, c.g, 1e-4f) << c.fraction;
        EXPECT_NEAR(colour.b, c.b, 1e-4f) << c.fraction;
        card->Setup(5, 1.0f, 0.0f);
    }
}

TEST_F(BattleUnitCardTest, TwoFullEnergyBarsStartOneGlow)
{
    card->SetEnergy(1.0f);
    card->SetEnergy(1.0f);
    EXPECT_EQ(g_Played, (std::vector<uint16_t>{BattleUnitCard::kReadyGlow}));
    EXPECT_TRUE(ready->get_activeSelf());
    DG::Tweening::DOTween::ManualUpdate(0.8f);
    EXPECT_FLOAT_EQ(energy->get_fillAmount(), 1.0f);

    card->SetEnergy(0.4f);
    EXPECT_EQ(g_Stopped, 1);
    EXPECT_EQ(card->GetReadyEffect(), nullptr);
    EXPECT_FALSE(ready->get_activeSelf());
    card->PlayReadyEffect(1);
    EXPECT_EQ(g_Played, (std::vector<uint16_t>{BattleUnitCard::kReadyGlow, BattleUnitCard::kReadyBurst}));
}
