// The battle screen's unit card on real UI images: the hit-point bar's colour once its tween
// ends (0.5 green, 0.3 yellow, 0.29 red) after time factor x 0.8 s, and the ready glow started
// once for two full energy bars and stopped below; the counter text shown at once with its grade
// icon, or animated (effect 49, the frame's turn with effect 9 at its end, the ghost growing and
// fading), the same text leaving a running animation alone.
#include "game/features/battle/views/BattleUnitCard.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/kits/tween/Sequence.h"
#include "platform/runtime/System/String.h"
#include "platform/kits/tween/DOTween.h"
#include "tests/game/features/battle/BattleFlowFixtures.h"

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
        grade = NewObject("grade", object)->AddComponent<NuvraEngine::UI::Image>();
        grade->get_transform()->set_localRotation(kRest);
        glow = NewObject("glow", object)->AddComponent<NuvraEngine::UI::Image>();
        counter = NewObject("counter", object)->AddComponent<NuvraEngine::UI::Text>();
        ghost = NewObject("ghost", object)->AddComponent<NuvraEngine::UI::Text>();
        card = object->AddComponent<BattleUnitCard>();
        card->SetParts(hp, energy, ready, nullptr);
        card->SetTextParts(grade, glow, counter, ghost);
        card->Setup(5, 1.0f, 0.0f);
    }
    void TearDown() override
    {
        BattleUnitCard::SetEffectHooks(nullptr, nullptr);
        DG::Tweening::DOTween::KillAll();
        BattleFlowTest::TearDown();
    }

    static std::string Shown(NuvraEngine::UI::Text* text) { return System::String::ToUtf8(text->get_text()); }
    static bool Active(NuvraEngine::Component* part) { return part->get_gameObject()->get_activeSelf(); }
    void ExpectFrameTurnedBy(float degrees)
    {
        const NuvraEngine::Quaternion want = kRest * NuvraEngine::Quaternion::Euler(0.0f, degrees, 0.0f);
        const NuvraEngine::Quaternion got = grade->get_transform()->get_localRotation();
        EXPECT_NEAR(got.x, want.x, 1e-4f) << degrees;
        EXPECT_NEAR(got.y, want.y, 1e-4f) << degrees;
        EXPECT_NEAR(got.z, want.z, 1e-4f) << degrees;
        EXPECT_NEAR(got.w, want.w, 1e-4f) << degrees;
    }

    const NuvraEngine::Quaternion kRest = NuvraEngine::Quaternion::Euler(0.0f, 0.0f, 30.0f);
    BattleUnitCard* card = nullptr;
    NuvraEngine::UI::Image* grade = nullptr;
    NuvraEngine::UI::Image* glow = nullptr;
    NuvraEngine::UI::Text* counter = nullptr;
    NuvraEngine::UI::Text* ghost = nullptr;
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

// At once: the text and the grade icon (kept for grades 1 to 5, hidden for others), the frame's
// glow shown, all three tinted (255, 246, 234), no effect.
TEST_F(BattleUnitCardTest, TheCounterTextShowsAtOnceWithItsGradeIcon)
{
    EXPECT_EQ(Shown(counter), "");
    EXPECT_FALSE(Active(grade));
    EXPECT_FALSE(Active(glow));
    struct Case
    {
        const char* text;
        int32_t grade;
        bool frameShown;
    };
    const Case cases[] = {{"Fire", 1, true}, {"Ice", 5, true}, {"Bolt", 6, false}, {"", 0, false}, {"Rock", -1, false}};
    for (const Case& c : cases)
    {
        card->SetCounterText(System::String::NewUtf8(c.text), c.grade, false);
        EXPECT_EQ(Shown(counter), c.text);
        EXPECT_EQ(Shown(ghost), c.text);
        EXPECT_EQ(Active(grade), c.frameShown) << c.grade;
        EXPECT_TRUE(Active(glow)) << c.grade;
        EXPECT_EQ(counter->get_color(), (NuvraEngine::Color{1.0f, 246 / 255.0f, 234 / 255.0f, 1.0f}));
        DG::Tweening::DOTween::ManualUpdate(0.0625f);
        EXPECT_EQ(card->GetSequence(), nullptr) << "an animation without steps ends at once";
    }
    EXPECT_TRUE(g_Played.empty());
    card->Setup(5, 1.0f, 0.0f);
    EXPECT_EQ(Shown(counter), "");
    EXPECT_FALSE(Active(glow));
}

// Animated: the new text shows, effect 49 plays on it, the grade frame turns once about the
// vertical axis from its resting rotation in 0.3 s and then takes the grade (0 hides it) with
// effect 9, while the ghost grows to twice its size and fades out in 1 s. The same text again
// leaves the animation alone; another text stops it; the card's return to the pool stops its
// effects.
TEST_F(BattleUnitCardTest, AnAnimatedChangeTurnsTheGradeFrameAndFadesItsGhost)
{
    card->SetCounterText(System::String::NewUtf8("Bolt"), 0, true);
    DG::Tweening::Sequence* running = card->GetSequence();
    ASSERT_NE(running, nullptr);
    EXPECT_EQ(Shown(counter), "Bolt");
    EXPECT_EQ(Shown(ghost), "Bolt");
    EXPECT_TRUE(Active(grade));
    DG::Tweening::DOTween::ManualUpdate(0.125f);
    EXPECT_EQ(g_Played, (std::vector<uint16_t>{BattleUnitCard::kCounterEffect}));
    ExpectFrameTurnedBy(150.0f);
    EXPECT_TRUE(Active(grade)) << "the grade comes at the turn's end";

    card->SetCounterText(System::String::NewUtf8("Bolt"), 2, true);
    EXPECT_EQ(card->GetSequence(), running);
    EXPECT_EQ(g_Played.size(), 1u);

    DG::Tweening::DOTween::ManualUpdate(0.25f);
    EXPECT_EQ(g_Played, (std::vector<uint16_t>{BattleUnitCard::kCounterEffect, BattleUnitCard::kGradeEffect}));
    EXPECT_FALSE(Active(grade)) << "grade 0 hides the frame";
    ExpectFrameTurnedBy(360.0f);
    EXPECT_NEAR(ghost->get_transform()->get_localScale().x, 1.375f, 1e-4f);
    EXPECT_NEAR(ghost->get_color().a, 0.625f, 1e-4f);
    DG::Tweening::DOTween::ManualUpdate(0.625f);
    EXPECT_NEAR(ghost->get_transform()->get_localScale().y, 2.0f, 1e-4f);
    EXPECT_NEAR(ghost->get_color().a, 0.0f, 1e-4f);
    EXPECT_EQ(card->GetSequence(), nullptr);
    EXPECT_EQ(card->GetCardEffectCount(), 2);

    card->SetCounterText(System::String::NewUtf8("Rock"), 4, true);
    running = card->GetSequence();
    DG::Tweening::DOTween::ManualUpdate(0.125f);
    card->SetCounterText(System::String::GetEmpty(), 0, false);
    EXPECT_FALSE(running->IsActive());
    EXPECT_EQ(ghost->get_transform()->get_localScale().x, 1.0f);
    EXPECT_EQ(ghost->get_color().a, 1.0f);
    ExpectFrameTurnedBy(0.0f);
    EXPECT_FALSE(Active(grade));
    EXPECT_EQ(Shown(counter), "");
    DG::Tweening::DOTween::ManualUpdate(0.5f);
    EXPECT_EQ(g_Played.size(), 3u) << "the stopped turn gives no grade effect";

    g_Stopped = 0;
    card->OnDespawn();
    EXPECT_EQ(g_Stopped, 3);
    EXPECT_EQ(card->GetCardEffectCount(), 0);
}
