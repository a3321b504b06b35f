// The popup on real UI objects: the kind table's words, value texts and colours (kind 0's word
// without a value, kind 7's suffix, a kind above 17), the heights 22.5 and 45 the entries take,
// an entry with no text showing nothing, the moves' time (0.45 s at time factor 0.5) with the
// release at the end, and three entries 0.15 s apart stacked 22.5 units apart.
#include "game/world/battle/BattlePopup.h"

#include "engine/scripting/api/core/Coroutine.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/framework/TextUtil.h"
#include "game/world/battle/BattleUnitView.h"
#include "platform/kits/tween/DOTween.h"
#include "platform/kits/tween/Sequence.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "tests/game/framework/EchoTextSource.h"
#include "tests/game/windows/battle/BattleFlowFixtures.h"

#include <string>

namespace
{
int g_Released = 0;
void CountRelease(BattlePopup*)
{
    ++g_Released;
}

System::String* S(const char* text)
{
    return System::String::NewUtf8(text);
}

class BattlePopupTest : public BattleFlowTest
{
protected:
    void SetUp() override
    {
        BattleFlowTest::SetUp();
        g_Released = 0;
        TextUtil::SetTextSource(&texts);
        BattlePopup::SetReleaseHook(&CountRelease);
        NuvraEngine::GameObject* object = UiObject("popup", nullptr);
        NuvraEngine::GameObject* scale = UiObject("scale", object);
        auto* main = UiObject("main", scale)->AddComponent<NuvraEngine::UI::Text>();
        auto* value = UiObject("value", scale)->AddComponent<NuvraEngine::UI::Text>();
        auto* icon = UiObject("icon", scale)->AddComponent<NuvraEngine::UI::Image>();
        popup = object->AddComponent<BattlePopup>();
        popup->SetParts(scale, main, value, icon);
        this->scale = scale;
    }
    void TearDown() override
    {
        DG::Tweening::DOTween::KillAll();
        BattlePopup::SetReleaseHook(nullptr);
        TextUtil::SetTextSource(nullptr);
        BattleFlowTest::TearDown();
    }
    NuvraEngine::GameObject* UiObject(const char* name, NuvraEngine::GameObject* parent)
    {
        NuvraEngine::GameObject* object = NewObject(name, parent);
        object->AddComponent<NuvraEngine::RectTransform>();
        return object;
    }
    float OwnY() { return popup->get_gameObject()->GetComponent<NuvraEngine::RectTransform>()->get_anchoredPosition3D().y; }
    std::string Main() { return System::String::ToUtf8(popup->GetMainText()->get_text()); }
    std::string Value() { return System::String::ToUtf8(popup->GetValueText()->get_text()); }

    BattlePopup* popup = nullptr;
    NuvraEngine::GameObject* scale = nullptr;
    EchoTextSource texts{"t"};
};
} // namespace

TEST_F(BattlePopupTest, KindsTakeTheirWordsValuesAndColours)
{
    struct Case
    {
        int32_t kind;
        const char* main;
        const char* value;
        std::string shownMain;
        std::string shownValue;
        float step;
        int r, g, b;
    };
    const std::string miss = "t20835";
    const std::string down = "t20067";
    const Case cases[] = {
        {0, "", "", miss, "", 22.5f, 77, 233, 247},
        {1, "", "16", "", "16", 22.5f, 250, 226, 96},
        {3, "", "50", "", "50", 45.0f, 146, 252, 52},
        {7, "", "12", down, "12%", 45.0f, 255, 50, 50},
        {13, "Up", "9", "Up", "", 45.0f, 146, 252, 52},
        {40, "Odd", "7", "Odd", "7", 45.0f, 250, 226, 96},
    };
    for (const Case& c : cases)
    {
        EXPECT_FLOAT_EQ(popup->ShowEntry(c.kind, S(c.main), S(c.value), 10, 20, 0, 5), c.step) << c.kind;
        EXPECT_EQ(Main(), c.shownMain) << c.kind;
        EXPECT_EQ(Value(), c.shownValue) << c.kind;
        const NuvraEngine::Color colour = popup->GetValueText()->get_color();
        EXPECT_NEAR(colour.r * 255, c.r, 0.01) << c.kind;
        EXPECT_NEAR(colour.g * 255, c.g, 0.01) << c.kind;
        EXPECT_NEAR(colour.b * 255, c.b, 0.01) << c.kind;
        EXPECT_FLOAT_EQ(OwnY(), 20 + 25 + 5);
        EXPECT_EQ(popup->GetIcon()->get_gameObject()->get_activeSelf(), false);
    }
    // Kind 4 shows its icon; an entry with no text at all shows nothing and takes no height.
    popup->ShowEntry(4, S(""), S("300"), 0, 0, 0, 0);
    EXPECT_TRUE(popup->GetIcon()->get_gameObject()->get_activeSelf());
    DG::Tweening::DOTween::KillAll();
    DG::Tweening::Sequence* before = popup->GetSequence();
    EXPECT_FLOAT_EQ(popup->ShowEntry(1, S(""), S(""), 0, 0, 0, 0), 0.0f);
    EXPECT_EQ(popup->GetSequence(), before);
}

TEST_F(BattlePopupTest, AtHalfTimeTheMovesTakeAFifthOfASecondLessThanHalfASecond)
{
    turns->SetTimeFactor(0.5f);
    popup->ShowEntry(1, S("Hit"), S("16"), 0, 0, 0, 0);
    ASSERT_NE(popup->GetSequence(), nullptr);
    EXPECT_FLOAT_EQ(popup->GetSequence()->Duration(), 0.45f);
    DG::Tweening::DOTween::ManualUpdate(0.4375f);
    EXPECT_EQ(g_Released, 0);
    EXPECT_GT(popup->GetValueText()->get_color().a, 0.0f);
    DG::Tweening::DOTween::ManualUpdate(0.0625f);
    EXPECT_EQ(g_Released, 1);
    EXPECT_FALSE(popup->get_gameObject()->get_activeSelf());
    EXPECT_FLOAT_EQ(popup->GetValueText()->get_color().a, 0.0f);
    EXPECT_EQ(popup->GetSequence(), nullptr);
}

TEST_F(BattlePopupTest, EntriesShowAFractionOfASecondApartEachAboveTheLast)
{
    auto* entries = Runtime::New<System::Collections::Generic::List<BattlePopupEntry>>();
    for (int i = 0; i < 3; ++i)
        entries->Add(BattlePopupEntry{1, S(""), S("16")});
    System::Collections::IEnumerator* routine = popup->ShowEntries(entries, 0, 100, 0);
    std::vector<float> heights;
    while (routine->MoveNext())
    {
        heights.push_back(OwnY());
        auto* wait = dynamic_cast<NuvraEngine::WaitForSeconds*>(routine->get_Current());
        ASSERT_NE(wait, nullptr);
        EXPECT_FLOAT_EQ(wait->GetSeconds(), 0.15f);
    }
    EXPECT_EQ(heights, (std::vector<float>{125.0f, 147.5f, 170.0f}));
}

TEST_F(BattlePopupTest, OverAUnitItStandsOnTheUnitsCanvasPointAndFollowsWhileItLives)
{
    // Without a scene camera a unit's canvas point is the centre.
    NuvraEngine::GameObject* unit = NewObject("unit");
    EXPECT_FLOAT_EQ(popup->ShowAt(unit, BattlePopupEntry{1, S(""), S("16")}, 10), 22.5f);
    EXPECT_FLOAT_EQ(OwnY(), 35.0f);
    popup->Follow();
    EXPECT_FLOAT_EQ(OwnY(), 0.0f);
    NuvraEngine::Object::DestroyImmediate(unit);
    popup->get_gameObject()->GetComponent<NuvraEngine::RectTransform>()->set_anchoredPosition3D(
        NuvraEngine::Vector3{0, 7, 0});
    popup->Follow();
    EXPECT_FLOAT_EQ(OwnY(), 7.0f);
}
