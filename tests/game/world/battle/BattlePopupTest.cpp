// The popup on real UI objects: the kind table's words, value texts and colours (kind 0's word
// without a value, kind 7's suffix, a kind above 17), the heights 22.5 and 45 the entries take,
// an entry with no text showing nothing, the moves' time (0.45 s at time factor 0.5) with the
// release at the end, and three entries 0.15 s apart stacked 22.5 units apart. The battle
// window's pool: a view's list shows one pooled popup an entry over its model, each goes back
// when its show ends, the battle's clean-up takes back those still showing (their shows stopped,
// a popup taken again at its first scale), and a view without a model leaves none out.
#include "game/world/battle/BattlePopup.h"

#include "engine/scripting/api/core/Coroutine.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/core/Objects/DestroyObject.h"
#include "engine/scripting/MonoScript.h"
#include "game/framework/CoroutineMgr.h"
#include "game/framework/TextUtil.h"
#include "game/features/battle/views/BattleWindow.h"
#include "game/features/battle/rules/BattleManData.h"
#include "game/world/scene/ActorBody.h"
#include "game/world/battle/BattleUnitView.h"
#include "platform/kits/tween/DOTween.h"
#include "platform/kits/tween/Sequence.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "tests/game/framework/EchoTextSource.h"
#include "tests/game/features/battle/BattleFlowFixtures.h"
#include "tests/support/ScriptFieldSerialization.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace
{
// Counts the calls of the release hook. It lives at file scope because the hook is a plain
// function that gets nothing but the popup. SetUp zeroes it, and the banner test zeroes it again
// for each time factor, since its expected counts 1 and 2 are absolute.
int g_Released = 0;
void CountRelease(BattlePopup*)
{
    ++g_Released;
}

System::String* S(const char* text)
{
    return System::String::NewUtf8(text);
}

// Builds one popup by hand from bare UI objects and replaces its release with a counter, so a test
// can step the tweens itself and see when a show has ended without a battle window or a pool.
class BattlePopupTest : public BattleFlowTest
{
protected:
    void SetUp() override
    {
        BattleFlowTest::SetUp();
        g_Released = 0;
        // The echo source answers a text id with "t" and the number, so an expected word such as
        // "t20835" names the id that was asked for.
        TextUtil::SetTextSource(&texts);
        BattlePopup::SetReleaseHook(&CountRelease);
        MakePopup(nullptr);
    }
    // Builds popup > scale > main, value and icon, and points the fixture's members at the new
    // objects. A second call, as the pool fixture makes, leaves the earlier popup in the scene,
    // but the helpers below then read the newer one. "scale" has to stay the popup's first child:
    // the clean-up test finds it with GetChild(0).
    void MakePopup(NuvraEngine::GameObject* parent)
    {
        NuvraEngine::GameObject* object = UiObject("popup", parent);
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
        // Tweens are held statically by DOTween and would outlive the test, so they are killed
        // before the hook and the texts go. The text source is a member of this fixture, so its
        // pointer must be cleared before the fixture is destroyed.
        DG::Tweening::DOTween::KillAll();
        BattlePopup::SetReleaseHook(nullptr);
        TextUtil::SetTextSource(nullptr);
        BattleFlowTest::TearDown();
    }
    // The rect transform is what carries an anchored position; OwnY, YOf and Anchored all read it
    // from the object itself.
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
    // One entry and what it must give: kind, main and value go in, shownMain and shownValue are
    // the texts left on the popup, step is the height ShowEntry returns for stacking the next
    // entry, and r, g, b are the value text's colour in 0 to 255.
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
    // Kind 0 and kind 7 are given no word and take one from the texts, kind 7 also adding "%" to
    // "12". Kind 13 drops its value "9" and shows the word alone. Kind 40, beyond the table, shows
    // both texts as given, in the same colour as kind 1 but with the 45 step.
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
        // One popup serves all rows without waiting for a show to end, so each call must also
        // overwrite the texts and colour the row before left behind.
        EXPECT_FLOAT_EQ(popup->ShowEntry(c.kind, S(c.main), S(c.value), 10, 20, 0, 5), c.step) << c.kind;
        EXPECT_EQ(Main(), c.shownMain) << c.kind;
        EXPECT_EQ(Value(), c.shownValue) << c.kind;
        const NuvraEngine::Color colour = popup->GetValueText()->get_color();
        EXPECT_NEAR(colour.r * 255, c.r, 0.01) << c.kind;
        EXPECT_NEAR(colour.g * 255, c.g, 0.01) << c.kind;
        EXPECT_NEAR(colour.b * 255, c.b, 0.01) << c.kind;
        // The height is the y argument 20, a fixed lift of 25 and the last argument 5, so 50 for
        // each kind.
        EXPECT_FLOAT_EQ(OwnY(), 20 + 25 + 5);
        EXPECT_EQ(popup->GetIcon()->get_gameObject()->get_activeSelf(), false);
    }
    // Kind 4 shows its icon; an entry with no text at all shows nothing and takes no height.
    popup->ShowEntry(4, S(""), S("300"), 0, 0, 0, 0);
    EXPECT_TRUE(popup->GetIcon()->get_gameObject()->get_activeSelf());
    DG::Tweening::DOTween::KillAll();
    // The entry without text must leave this pointer as it is; a different one would mean that a
    // new show had been started for nothing.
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
    // 0.4375 and 0.0625 are exact in binary, so no rounding creeps in: the first step stops just
    // short of the 0.45 s end, the second brings the total to 0.5 s and past it.
    DG::Tweening::DOTween::ManualUpdate(0.4375f);
    EXPECT_EQ(g_Released, 0);
    EXPECT_GT(popup->GetValueText()->get_color().a, 0.0f);
    DG::Tweening::DOTween::ManualUpdate(0.0625f);
    EXPECT_EQ(g_Released, 1);
    EXPECT_FALSE(popup->get_gameObject()->get_activeSelf());
    EXPECT_FLOAT_EQ(popup->GetValueText()->get_color().a, 0.0f);
    // The popup forgets its sequence once the show has ended, so a finished tween is not kept or
    // taken for a running one.
    EXPECT_EQ(popup->GetSequence(), nullptr);
}

TEST_F(BattlePopupTest, EntriesShowAFractionOfASecondApartEachAboveTheLast)
{
    auto* entries = Runtime::New<System::Collections::Generic::List<BattlePopupEntry>>();
    for (int i = 0; i < 3; ++i)
        entries->Add(BattlePopupEntry{1, S(""), S("16")});
    // The routine is stepped by hand, without the coroutine manager, and shows its entries on this
    // one popup in turn, so OwnY after each step gives the height of the entry just shown.
    System::Collections::IEnumerator* routine = popup->ShowEntries(entries, 0, 100, 0);
    std::vector<float> heights;
    while (routine->MoveNext())
    {
        heights.push_back(OwnY());
        auto* wait = dynamic_cast<NuvraEngine::WaitForSeconds*>(routine->get_Current());
        ASSERT_NE(wait, nullptr);
        EXPECT_FLOAT_EQ(wait->GetSeconds(), 0.15f);
    }
    // 100 plus the lift of 25 gives 125, then each kind 1 entry adds 22.5: 147.5 and 170. Three
    // heights also mean three waits, so one follows the last entry too. All the values are exact
    // floats, which is why plain equality will do.
    EXPECT_EQ(heights, (std::vector<float>{125.0f, 147.5f, 170.0f}));
}

TEST_F(BattlePopupTest, OverAUnitItStandsOnTheUnitsCanvasPointAndFollowsWhileItLives)
{
    // Without a scene camera a unit's canvas point is the centre.
    NuvraEngine::GameObject* unit = NewObject("unit");
    EXPECT_FLOAT_EQ(popup->ShowAt(unit, BattlePopupEntry{1, S(""), S("16")}, 10), 22.5f);
    // The canvas point's height 0, the lift of 25 and the offset 10 passed to ShowAt make 35.
    EXPECT_FLOAT_EQ(OwnY(), 35.0f);
    popup->Follow();
    // Follow puts the popup's own object on the unit's point itself, without the 35 of the first
    // placing.
    EXPECT_FLOAT_EQ(OwnY(), 0.0f);
    // Destroyed at once rather than at the frame's end, so the next Follow already meets a dead
    // unit. The height 7 set below is a mark: following would move it to 0, and keeping 7 shows
    // that Follow left the popup alone.
    NuvraEngine::Object::DestroyImmediate(unit);
    popup->get_gameObject()->GetComponent<NuvraEngine::RectTransform>()->set_anchoredPosition3D(
        NuvraEngine::Vector3{0, 7, 0});
    popup->Follow();
    EXPECT_FLOAT_EQ(OwnY(), 7.0f);
}

namespace
{
// Adds a battle window with a real popup pool and one placed unit whose view has a body, so that
// popups go the whole way from the view's list through the window to clones and back.
class BattlePopupPoolTest : public BattlePopupTest
{
protected:
    void SetUp() override
    {
        BattlePopupTest::SetUp();
        InstallScriptFieldSerialization();
        // The scripts of the popup and its parts, so that their components survive cloning.
        for (ScriptingClassPtr type : {Runtime::ClassOf<BattlePopup>(), Runtime::ClassOf<NuvraEngine::UI::Text>(),
                                     Runtime::ClassOf<NuvraEngine::UI::Image>()})
            scripts.push_back(Nuvra::MonoScript::CreateForClass(type)->GetInstanceID());
        InstallBattlePopupPool();
        window = NewObject("battle window")->AddComponent<BattleWindow>();
        // This second popup, under a layer of its own, is the template. The clones appear beside
        // it in that layer, so the tests walk the layer's children and leave out the template
        // itself.
        MakePopup(UiObject("popups", nullptr));
        window->SetPopupTemplate(popup->get_gameObject(), NuvraEngine::TypeOf<BattlePopup>());
        window->OnInit();
        mgr->ResetBattle();
        unit = PlaceLineUp({{1, 4, 1, 100, 10, 1, 10}})[0];
        view = BattleUnitView::Of(unit);
        // A view needs a model to show popups over; the clean-up test takes this one away to see
        // that none are shown without it.
        view->SetHolder(NewObject("body")->AddComponent<ActorBody>());
    }
    void TearDown() override
    {
        BattleUnitView::SetPopupSink(nullptr);
        BattlePopupTest::TearDown();
        // The scripts are kept as instance ids, not pointers, so one that is already gone gives
        // null here and is skipped instead of being destroyed twice.
        for (int32_t script : scripts)
            if (Nuvra::Object* object = Nuvra::Object::IDToPointer(script))
                DestroyObjectHighLevel(object);
    }
    // Entries of kind 1 with a value and no word, each taking a height of 22.5.
    System::Collections::Generic::List<BattlePopupEntry>* Entries(int32_t count)
    {
        auto* entries = Runtime::New<System::Collections::Generic::List<BattlePopupEntry>>();
        for (int32_t i = 0; i < count; ++i)
            entries->Add(BattlePopupEntry{1, S(""), S("16")});
        return entries;
    }
    static float YOf(BattlePopup* shown)
    {
        return shown->get_gameObject()->GetComponent<NuvraEngine::RectTransform>()->get_anchoredPosition3D().y;
    }

    BattleWindow* window = nullptr;
    BattleManData* unit = nullptr;
    BattleUnitView* view = nullptr;
    std::vector<int32_t> scripts;
};
} // namespace

TEST_F(BattlePopupPoolTest, AViewsEntriesTakePooledPopupsAFractionOfASecondApartAndGiveThemBack)
{
    view->ShowPopups(Entries(3));
    std::vector<BattlePopup*> shown;
    std::vector<int32_t> counts;
    for (int32_t frame = 0; frame < 4; ++frame)
    {
        // Counted before the frame runs, so the first 1 is the popup ShowPopups shows within its
        // own call. Each frame of 0.16 s just passes the 0.15 s wait and brings one more: 1, 2, 3,
        // and then 3 again as the list is used up.
        counts.push_back(window->GetFloatingCount());
        Frame(0.16);
    }
    EXPECT_EQ(counts, (std::vector<int32_t>{1, 2, 3, 3}));
    // Three distinct clones, none the hidden template, each 22.5 above the one before.
    NuvraEngine::Transform* layer = popup->get_transform()->get_parent();
    for (int32_t i = 0; i < layer->get_childCount(); ++i)
        if (auto* child = layer->GetChild(i)->get_gameObject()->GetComponent<BattlePopup>();
            child != popup && child->get_gameObject()->get_activeSelf())
            shown.push_back(child);
    ASSERT_EQ(shown.size(), 3u);
    std::vector<float> heights;
    for (BattlePopup* p : shown)
        heights.push_back(YOf(p));
    // The order of the layer's children need not be the order of showing, so the heights are
    // sorted before neighbours are compared.
    std::sort(heights.begin(), heights.end());
    EXPECT_FLOAT_EQ(heights[1] - heights[0], 22.5f);
    EXPECT_FLOAT_EQ(heights[2] - heights[1], 22.5f);
    EXPECT_FALSE(popup->get_gameObject()->get_activeSelf());

    // One second outlasts what is left of all three shows, so each popup has gone back to the
    // pool.
    DG::Tweening::DOTween::ManualUpdate(1.0f);
    EXPECT_EQ(window->GetFloatingCount(), 0);
    for (BattlePopup* p : shown)
        EXPECT_FALSE(p->get_gameObject()->get_activeSelf());
    // Taken again from the pool, not cloned anew.
    const int32_t children = layer->get_childCount();
    view->ShowPopups(Entries(1));
    EXPECT_EQ(window->GetFloatingCount(), 1);
    // Popups given back stay in the layer, hidden. Taking one of them leaves the child count as it
    // was, while a new clone would add one.
    EXPECT_EQ(layer->get_childCount(), children);
}

TEST_F(BattlePopupPoolTest, TheCleanUpTakesShowingPopupsBackAndAViewWithoutAModelLeavesNoneOut)
{
    view->ShowPopups(Entries(2));
    Frame(0.16);
    ASSERT_EQ(window->GetFloatingCount(), 2);
    // Brings the shows partway, so that the clean-up meets popups whose tweens are still running.
    DG::Tweening::DOTween::ManualUpdate(0.1f);
    mgr->CleanUpBattle();
    EXPECT_EQ(window->GetFloatingCount(), 0);
    // Their shows were stopped: one taken again starts at scale 1 and still shows when theirs
    // would have ended.
    view = BattleUnitView::Of(PlaceLineUp({{1, 4, 1, 100, 10, 1, 10}})[0]);
    view->SetHolder(NewObject("body")->AddComponent<ActorBody>());
    view->ShowPopups(Entries(1));
    ASSERT_EQ(window->GetFloatingCount(), 1);
    NuvraEngine::Transform* layer = popup->get_transform()->get_parent();
    BattlePopup* again = nullptr;
    for (int32_t i = 0; i < layer->get_childCount(); ++i)
    {
        auto* child = layer->GetChild(i)->get_gameObject()->GetComponent<BattlePopup>();
        if (child == popup || !child->get_gameObject()->get_activeSelf())
            continue;
        // Fails if a second popup is active, so exactly one is showing and it is the one examined
        // below.
        EXPECT_EQ(again, nullptr);
        again = child;
        EXPECT_FLOAT_EQ(child->get_transform()->GetChild(0)->get_localScale().x, 1.0f);
    }
    ASSERT_NE(again, nullptr);
    ASSERT_NE(again->GetSequence(), nullptr);
    // The stopped shows were at least 0.1 s ahead. Had one gone on, it would have ended 0.05 s
    // before this point and taken the popup back too early; the next step of 0.1 s then passes the
    // new show's own end.
    DG::Tweening::DOTween::ManualUpdate(again->GetSequence()->Duration() - 0.05f);
    EXPECT_EQ(window->GetFloatingCount(), 1);
    DG::Tweening::DOTween::ManualUpdate(0.1f);
    EXPECT_EQ(window->GetFloatingCount(), 0);

    view->SetHolder(nullptr);
    view->ShowPopups(Entries(2));
    Frame(0.16);
    EXPECT_EQ(window->GetFloatingCount(), 0);
    // An empty list starts no routine.
    const int32_t routines = CoroutineMgr::get_Count();
    view->ShowPopups(Entries(0));
    // The count of coroutines would rise by one if an empty list still started its routine.
    EXPECT_EQ(CoroutineMgr::get_Count(), routines);
}

// The battle window's skill name over a unit: one popup over the unit's view with the skill's name.
TEST_F(BattlePopupPoolTest, ASkillNameShowsOverItsUnit)
{
    BattleTableWriter::StoreSkills({{.id = 12, .nameText = 5012}});
    // Three calls that must show nothing: the flag is off, the skill id is 0, and the serial
    // belongs to no unit placed here. Only the call after them has all three right.
    window->ShowUnitSkill(unit->GetSerial(), 12, false);
    window->ShowUnitSkill(unit->GetSerial(), 0, true);
    window->ShowUnitSkill(unit->GetSerial() + 100, 12, true);
    EXPECT_EQ(window->GetFloatingCount(), 0);
    window->ShowUnitSkill(unit->GetSerial(), 12, true);
    ASSERT_EQ(window->GetFloatingCount(), 1);
    NuvraEngine::Transform* layer = popup->get_transform()->get_parent();
    std::vector<std::string> words;
    for (int32_t i = 0; i < layer->get_childCount(); ++i)
        if (auto* child = layer->GetChild(i)->get_gameObject()->GetComponent<BattlePopup>();
            child != popup && child->get_gameObject()->get_activeSelf())
            words.push_back(System::String::ToUtf8(child->GetMainText()->get_text()));
    EXPECT_EQ(words, std::vector<std::string>{"t5012"});
}

namespace
{
// Goes through the game object because the part is a text or an image, and the position belongs to
// the rect transform beside it.
NuvraEngine::Vector2 Anchored(NuvraEngine::Component* part)
{
    return part->get_gameObject()->GetComponent<NuvraEngine::RectTransform>()->get_anchoredPosition();
}
::testing::AssertionResult At(NuvraEngine::Vector2 got, float x, float y)
{
    // Allows a thousandth of a unit for float rounding in the tweens; a failure prints both
    // points.
    if (std::fabs(got.x - x) < 1e-3f && std::fabs(got.y - y) < 1e-3f)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << got.x << ", " << got.y << ") not (" << x << ", " << y << ")";
}
} // namespace

// Banner A sweeps in to (0, 200) in a quarter second, holds a second and sweeps out to the left;
// banner B brings its plate to (73, -247), then its doubled text to (237, -195), holds 1.55 s and
// fades out in 0.2 s; both at half the times with time factor 0.5, and given back at their end
// with the text and plate back at scale one.
TEST_F(BattlePopupTest, BannersSlideInHoldAndLeaveByTheTimeFactor)
{
    // Both factors run on the same popup, so the second pass also needs the first to have left it
    // fit for use again.
    for (const float tf : {1.0f, 0.5f})
    {
        SCOPED_TRACE(tf);
        turns->SetTimeFactor(tf);
        g_Released = 0;
        NuvraEngine::UI::Text* main = popup->GetMainText();
        popup->ShowBannerA(S("guarded"));
        EXPECT_EQ(Main(), "guarded");
        EXPECT_TRUE(At(Anchored(main), 960.0f, 230.0f));
        DG::Tweening::DOTween::ManualUpdate(tf * 0.25f);
        EXPECT_TRUE(At(Anchored(main), 0.0f, 200.0f));
        // Stops 0.01 s before the hold ends, and the next step gives that 0.01 s back. Banner A
        // thus takes 0.25 + 0.99 + 0.26 = 1.5 s at factor 1 and 0.125 + 0.49 + 0.135 = 0.75 s at
        // factor 0.5.
        DG::Tweening::DOTween::ManualUpdate(tf * 1.0f - 0.01f);
        EXPECT_TRUE(At(Anchored(main), 0.0f, 200.0f)) << "held";
        EXPECT_EQ(g_Released, 0);
        DG::Tweening::DOTween::ManualUpdate(0.01f + tf * 0.25f);
        EXPECT_TRUE(At(Anchored(main), -960.0f, 200.0f));
        EXPECT_EQ(g_Released, 1);

        popup->ShowBannerB(S("skill"));
        EXPECT_FLOAT_EQ(main->get_transform()->get_localScale().x, 2.0f);
        DG::Tweening::DOTween::ManualUpdate(tf * 0.25f);
        EXPECT_TRUE(At(Anchored(popup->GetIcon()), 73.0f, -247.0f));
        // The text still stands at its starting point while the plate has arrived: the two moves
        // run one after the other, not together.
        EXPECT_TRUE(At(Anchored(main), 500.0f, -195.0f));
        DG::Tweening::DOTween::ManualUpdate(tf * 0.25f);
        EXPECT_TRUE(At(Anchored(main), 237.0f, -195.0f));
        DG::Tweening::DOTween::ManualUpdate(tf * 1.55f - 0.01f);
        // The 1 is banner A's release; banner B has not been given back yet.
        EXPECT_EQ(g_Released, 1) << "held";
        EXPECT_GT(main->get_color().a, 0.9f);
        // The extra millisecond carries the time past the end, 2.25 s at factor 1, so that
        // rounding in the summed steps cannot leave the last tween a hair short and the release
        // uncalled.
        DG::Tweening::DOTween::ManualUpdate(0.01f + tf * 0.2f + 1e-3f);
        EXPECT_LT(main->get_color().a, 0.01f);
        EXPECT_EQ(g_Released, 2);
        // The hook here only counts and returns the popup to no pool, so the test makes the
        // despawn call itself; that call is what puts the doubled text and the plate back to scale
        // one.
        popup->OnDespawn();
        EXPECT_FLOAT_EQ(main->get_transform()->get_localScale().x, 1.0f);
        EXPECT_FLOAT_EQ(popup->GetIcon()->get_transform()->get_localScale().x, 1.0f);
    }
}
