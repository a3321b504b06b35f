// The head label's icon, speech layout and hit-point bar: icon ids 0 and 255 clear, hidden keeps
// the id; speech of 10 characters keeps its own width and of 11 takes the fixed width; a speech
// style is kept until another non-zero one comes; the fill moves over 0.8 seconds and an
// animated fill hides the bar at its end.
#include "game/world/scene/HeadLabel.h"

#include "engine/core/Objects/DestroyObject.h"
#include "engine/core/Objects/TagManager.h"
#include "engine/scripting/MonoScript.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/gfx/textures/Sprite.h"
#include "engine/scripting/ScriptingWrappers.h"
#include "engine/scripting/api/graphics/Sprite.h"
#include "engine/ui/Image.h"
#include "game/ui/ActorBarElement.h"
#include "game/ui/UIAssetCache.h"
#include "game/ui/UIMgr.h"
#include "game/features/overlay/views/ActorBarSpawner.h"
#include "game/features/overlay/views/OverlayWindow.h"
#include "game/data/records/ActorInfo.h"
#include "engine/ui/Text.h"
#include "game/data/DataMgr.h"
#include "game/data/records/MemberGroupEntry.h"
#include "game/data/records/TitleRow.h"
#include "game/data/tables/TextTable.h"
#include "game/features/account/AccountStore.h"
#include "game/framework/ColorTable.h"
#include "game/world/effects/SceneFx.h"
#include "game/world/scene/ActorBody.h"
#include "game/world/scene/Follower.h"
#include "game/world/scene/ModelDesc.h"
#include "game/world/scene/ModelHost.h"
#include "game/world/scene/SceneTrigger.h"
#include "tests/engine/scripting/LogCapture.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/String.h"
#include "tests/game/framework/scene/SceneTestHost.h"
#include "tests/support/ScriptFieldSerialization.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
class HeadLabelTest : public SceneTest
{
protected:
    HeadLabelTest()
    {
        owner = Track(ActorBody::CreateObject())->GetComponent<ActorBody>();
        label = HeadLabelMgr::Spawn(owner, true, 0);
        Track(label->get_gameObject());
    }

    ActorBody* owner = nullptr;
    HeadLabel* label = nullptr;
};
} // namespace

TEST_F(HeadLabelTest, IconIdsZeroAnd255ClearTheIconAndHiddenKeepsTheId)
{
    struct Step
    {
        bool hidden;
        uint8_t id;
        uint8_t keptId;
        bool shown;
    } steps[] = {
        {false, 7, 7, true},
        {true, 9, 7, false}, // hidden: the group hides, the id stays
        {false, 7, 7, true},
        {false, 255, 0, false},
        {false, 3, 3, true},
        {false, 0, 0, false},
    };
    for (size_t i = 0; i < std::size(steps); ++i)
    {
        label->SetIcon(false, steps[i].hidden, steps[i].id);
        EXPECT_EQ(label->GetIconId(), steps[i].keptId) << i;
        EXPECT_EQ(label->IsIconShown(), steps[i].shown) << i;
    }
    HeadLabel* unbound = HeadLabelMgr::Spawn(nullptr, true, 0);
    Track(unbound->get_gameObject());
    unbound->SetIconSprite(7, false);
    EXPECT_EQ(unbound->GetIconId(), 0) << "unbound: nothing";
}

// A unit kind's icon comes from the installed names: a kind with a name shows the icon group
// (unless hidden) and keeps the quest icon's id; a kind without a name, outside the table or
// before any table changes nothing.
TEST_F(HeadLabelTest, AKindWithAnIconNameShowsItsIconAndOtherKindsChangeNothing)
{
    NuvraEngine::GameObject* group = NewObject("IconGroup");
    HeadLabelWidgets widgets = label->GetWidgets();
    widgets.iconGroup = group;
    widgets.iconImage = NewObject("Icon")->AddComponent<NuvraEngine::UI::Image>();
    label->SetWidgets(widgets);
    label->SetIcon(false, false, 0);
    HeadLabel::SetKindIconNames(nullptr);
    label->SetKindIcon(3, false);
    EXPECT_FALSE(label->IsIconShown()) << "no table";

    // Kind 3's icon is a sprite the UI caches.
    Nuvra::Object* native = Nuvra::Object::Produce(Nuvra::Sprite::kClassID, 0, kMemBaseObject, kCreateObjectDefault);
    ASSERT_NE(native, nullptr);
    native->Reset();
    native->SetName("unit_kind_3");
    auto* sprite = reinterpret_cast<NuvraEngine::Sprite*>(Scripting::WrapperForObject(native));
    auto* cached = System::ArrayOf<NuvraEngine::Sprite*>::New(1);
    cached->At(0) = sprite;
    UIAssetCache::CacheSprites(cached);
    auto* names = System::ArrayOf<System::String*>::New(HeadLabel::kKindCount);
    names->At(3) = System::String::NewUtf8("unit_kind_3");
    names->At(19) = System::String::NewUtf8("unit_kind_19");
    HeadLabel::SetKindIconNames(names);
    struct Case
    {
        int32_t kind;
        bool hidden;
        bool shown;
        const char* name;
    } cases[] = {
        {3, false, true, "unit_kind_3"}, {4, false, true, ""},   // no name: the icon stays as it was
        {19, true, false, "unit_kind_19"}, {20, false, false, ""}, // outside the kinds
        {-1, false, false, ""},          {3, false, true, "unit_kind_3"},
    };
    for (const Case& c : cases)
    {
        label->SetKindIcon(c.kind, c.hidden);
        EXPECT_EQ(label->IsIconShown(), c.shown) << c.kind;
        EXPECT_EQ(group->get_activeSelf(), c.shown) << c.kind;
        EXPECT_EQ(System::String::ToUtf8(HeadLabel::KindIconName(c.kind)), c.name) << c.kind;
    }
    EXPECT_EQ(label->GetIconId(), 0) << "the quest icon's id is kept";
    EXPECT_EQ(widgets.iconImage->get_sprite(), sprite) << "kind 3's sprite";
    // A quest icon does not wear the kind's sprite; nor does a cleared icon.
    label->SetIcon(false, false, 6);
    EXPECT_EQ(widgets.iconImage->get_sprite(), nullptr);
    label->SetKindIcon(3, false);
    label->SetIcon(false, false, 0);
    EXPECT_EQ(widgets.iconImage->get_sprite(), nullptr);
    HeadLabel::SetKindIconNames(nullptr);
    UIAssetCache::Reset();
}

TEST_F(HeadLabelTest, LongSpeechTakesTheFixedWidthAndAStyleIsKeptUntilAnotherComes)
{
    struct Case
    {
        const char* text;
        int32_t style;
        bool wide;
        int32_t keptStyle;
    } cases[] = {
        {"0123456789", 126, false, 126},
        {"0123456789A", 0, true, 126},
        {"", 196, false, 196},
        {"Hello", 196, false, 196},
    };
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        label->ShowSpeech(cases[i].style, SceneText(cases[i].text), 2.0f);
        EXPECT_EQ(label->UsesSpeechWidth(), cases[i].wide) << i;
        EXPECT_EQ(label->GetSpeechStyle(), cases[i].keptStyle) << i;
    }
    ASSERT_TRUE(label->IsSpeaking());
    label->ShowSpeech(126, nullptr, 5.0f);
    EXPECT_EQ(label->GetSpeech(), nullptr);
    EXPECT_FALSE(label->IsSpeaking()) << "no text: no time left to count";
    EXPECT_EQ(label->GetSpeechStyle(), 196) << "no text: the bubble only hides";
}

TEST_F(HeadLabelTest, TheFillMovesOverItsSecondsAndAnAnimatedFillHidesTheBarAtItsEnd)
{
    EXPECT_FALSE(label->IsHpBarShown());
    label->SetHpBarWanted(true);
    EXPECT_TRUE(label->IsHpBarShown());
    label->SetHpBarWanted(false);
    const int32_t layouts = label->GetLayoutCount();
    label->SetHpFill(true, 1.0f);
    EXPECT_TRUE(label->IsHpBarShown()) << "the current value only shows the bar";
    EXPECT_EQ(label->GetLayoutCount(), layouts);
    label->SetHpFill(true, 0.5f);
    const auto frames = [this](int count) {
        for (int i = 0; i < count; ++i)
            Frame(0.1);
    };
    frames(4);
    EXPECT_NEAR(label->GetHpFill(), 0.75f, 0.02f) << "half way after 0.4 of 0.8 seconds";
    frames(5);
    EXPECT_FLOAT_EQ(label->GetHpFill(), 0.5f);
    EXPECT_TRUE(label->IsHpBarShown());
    label->AnimateHpFill(0.0f, 0.5f);
    frames(2);
    EXPECT_TRUE(label->IsHpBarShown());
    frames(3);
    EXPECT_FLOAT_EQ(label->GetHpFill(), 0.0f);
    EXPECT_FALSE(label->IsHpBarShown()) << "0.4 seconds on, the bar hides";
}

// Names and titles set directly: the name group shows only while bound, the name may show and the
// text is not empty (a shown name relayouts); the title shows when not empty; a coloured name is
// the name in a colour tag; HideSpeech empties the bubble.
TEST_F(HeadLabelTest, NamesAndTitlesShowWhenTheyHaveTextAndTheNameWhileItMayShow)
{
    HeadLabelWidgets widgets;
    widgets.nameGroup = NewObject("Name");
    widgets.titleGroup = NewObject("Title");
    label->SetWidgets(widgets);
    struct Step
    {
        const char* name;
        bool visible;
        bool shown;
        bool relayout;
    } steps[] = {{"Mira", true, true, true}, {"", true, false, false}, {nullptr, true, false, false},
                 {"Mira", false, false, false}};
    for (size_t i = 0; i < std::size(steps); ++i)
    {
        label->SetNameVisible(steps[i].visible);
        const int32_t before = label->GetLayoutCount();
        label->SetName(steps[i].name == nullptr ? nullptr : System::String::NewUtf8(steps[i].name));
        EXPECT_EQ(widgets.nameGroup->get_activeSelf(), steps[i].shown) << i;
        EXPECT_EQ(label->GetLayoutCount() > before, steps[i].relayout) << i;
    }
    HeadLabel* unbound = HeadLabelMgr::Spawn(nullptr, true, 0);
    Track(unbound->get_gameObject());
    HeadLabelWidgets other;
    other.nameGroup = NewObject("Other name");
    unbound->SetWidgets(other);
    unbound->SetName(System::String::NewUtf8("Mira"));
    EXPECT_FALSE(other.nameGroup->get_activeSelf()) << "unbound";

    label->SetNameVisible(true);
    label->SetName(System::String::NewUtf8("Mira"));
    label->ColorizeName(NuvraEngine::Color{1.0f, 0.0f, 0.0f, 1.0f});
    EXPECT_EQ(System::String::ToUtf8(label->GetName()), "<color=#FF0000FF>Mira</color>");

    label->SetTitle(System::String::NewUtf8("Captain"), true);
    EXPECT_TRUE(label->IsTitleShown());
    EXPECT_TRUE(widgets.titleGroup->get_activeSelf());
    label->SetTitle(System::String::GetEmpty(), false);
    EXPECT_FALSE(widgets.titleGroup->get_activeSelf());

    label->ShowSpeech(HeadLabel::kPlainStyle, System::String::NewUtf8("Hello"), 3.0f);
    ASSERT_TRUE(label->IsSpeaking());
    label->HideSpeech();
    EXPECT_FALSE(label->IsSpeaking());
    EXPECT_EQ(label->GetSpeech(), nullptr);
}

// A title id shows its title's coloured name with the frame icons of its picture number and its
// effect; id 0 and an id without a row give the empty title, a title without a picture hides the
// frames, and with the show-titles setting off only the title line hides.
TEST_F(HeadLabelTest, ATitleIdShowsItsNameFramesAndEffectWhileTitlesAreShown)
{
    DataMgr* data = DataMgr::get_Instance();
    auto* kinds = System::ArrayOf<NameTextBaseRow>::New(1);
    kinds->At(0) = NameTextBaseRow{4, 70000};
    data->StoreDataTable32(kinds);
    auto* texts = System::ArrayOf<TextTable>::New(2);
    texts->At(0) = TextTable{70007, System::String::NewUtf8("Warden")};
    texts->At(1) = TextTable{70008, System::String::NewUtf8("Scout")};
    data->StoreTextTable(texts);
    auto* titles = System::ArrayOf<TitleRow>::New(2);
    titles->At(0) = TitleRow{};
    titles->At(0).id = 7;
    titles->At(0).value3 = 2; // frame picture 2
    titles->At(0).value9 = 31; // effect 31
    titles->At(1) = TitleRow{};
    titles->At(1).id = 8;
    data->StoreTitleRows(titles);

    NuvraEngine::GameObject* group = NewObject("Title");
    auto* left = NewObject("Left")->AddComponent<NuvraEngine::UI::Image>();
    auto* right = NewObject("Right")->AddComponent<NuvraEngine::UI::Image>();
    HeadLabelWidgets widgets = label->GetWidgets();
    widgets.titleGroup = group;
    widgets.titleIconLeft = left;
    widgets.titleIconRight = right;
    label->SetWidgets(widgets);
    AccountStore* account = AccountStore::get_Instance();
    const bool shown = account->GetFlag(HeadLabel::kShowTitlesFlag);
    account->SetFlag(HeadLabel::kShowTitlesFlag, true);

    label->ShowTitleId(7, true);
    EXPECT_TRUE(label->IsTitleShown());
    EXPECT_NE(System::String::ToUtf8(label->GetTitle()).find("Warden"), std::string::npos);
    EXPECT_EQ(label->GetTitleFrame(), 2);
    EXPECT_TRUE(left->get_gameObject()->get_activeSelf());
    EXPECT_TRUE(right->get_gameObject()->get_activeSelf());
    FxHandle* effect = label->GetTitleEffect();
    EXPECT_NE(effect, nullptr) << "effect 31 plays";

    struct Case
    {
        int32_t id;
        const char* title; // nullptr: the empty title
        bool frames;
    } cases[] = {{8, "Scout", false}, {0, nullptr, false}, {9, nullptr, false}, {7, "Warden", true}};
    for (const Case& c : cases)
    {
        label->ShowTitleId(c.id, true);
        EXPECT_EQ(label->GetTitleId(), c.id);
        EXPECT_EQ(label->IsTitleShown(), c.title != nullptr) << c.id;
        if (c.title != nullptr)
        {
            EXPECT_NE(System::String::ToUtf8(label->GetTitle()).find(c.title), std::string::npos) << c.id;
        }
        EXPECT_EQ(left->get_gameObject()->get_activeSelf(), c.frames) << c.id;
        EXPECT_EQ(label->GetTitleEffect() != nullptr, c.id == 7) << c.id;
    }
    EXPECT_NE(label->GetTitleEffect(), effect) << "the earlier effect was stopped, a new one plays";

    account->SetFlag(HeadLabel::kShowTitlesFlag, false);
    label->ShowTitleId(8, true);
    EXPECT_FALSE(label->IsTitleShown()) << "titles off: the line hides";
    EXPECT_NE(label->GetTitleEffect(), nullptr) << "nothing else changes";
    account->SetFlag(HeadLabel::kShowTitlesFlag, shown);
    label->Clear();
    EXPECT_EQ(label->GetTitleEffect(), nullptr);
}

namespace
{
std::vector<int32_t>& HostilityKinds()
{
    static std::vector<int32_t> kinds;
    return kinds;
}
} // namespace

// The name's colour and badge follow the relation of the model beside the owner: its mark (1
// cyan, 2 yellow, 0 white and no badge) unless the installed test finds it hostile (red, the
// badge kept for a mark); the test hears kind 1 for an object tagged as the player, else 2;
// without a test the name is not hostile and one warning says so; without a model, mark 0.
TEST_F(HeadLabelTest, TheNameIsColouredByTheModelsMarkAndHostilityWithItsBadge)
{
    NuvraEngine::GameObject* badgeObject = NewObject("Badge");
    badgeObject->AddComponent<NuvraEngine::RectTransform>()->set_sizeDelta(NuvraEngine::Vector2{16.0f, 16.0f});
    auto* badge = badgeObject->AddComponent<NuvraEngine::UI::Image>();
    HeadLabelWidgets widgets = label->GetWidgets();
    widgets.badgeIcon = badge;
    label->SetWidgets(widgets);
    HeadLabel::SetHostilityTest(nullptr);
    {
        LogCapture log;
        label->RefreshName(false);
        label->RefreshName(false);
        EXPECT_TRUE(log.Messages().empty()) << "no model: nothing to test";
    }
    EXPECT_FALSE(label->IsBadgeShown());

    auto* host = owner->get_gameObject()->AddComponent<ModelHost>();
    auto* desc = Runtime::New<ModelDesc>(41);
    host->SetDescription(desc);
    struct Case
    {
        uint8_t mark;
        bool hostile;
        int32_t colour;
        bool badge;
    } cases[] = {
        {0, false, HeadLabel::kWhiteEntry, false}, {1, false, HeadLabel::kCyanEntry, true},
        {2, false, HeadLabel::kYellowEntry, true}, {2, true, HeadLabel::kRedEntry, true},
        {0, true, HeadLabel::kRedEntry, false},
    };
    static bool s_Hostile = false;
    static System::Object* s_Asked = nullptr;
    HeadLabel::SetHostilityTest([](int32_t kind, System::Object* relationOwner) {
        HostilityKinds().push_back(kind);
        s_Asked = relationOwner;
        return s_Hostile;
    });
    for (const Case& c : cases)
    {
        desc->mark = c.mark;
        s_Hostile = c.hostile;
        label->RefreshName(false);
        EXPECT_EQ(label->GetNameColour(), ColorTable::Entry(c.colour)) << int(c.mark) << c.hostile;
        EXPECT_EQ(label->IsBadgeShown(), c.badge) << int(c.mark) << c.hostile;
        EXPECT_EQ(badge->get_gameObject()->get_activeSelf(), c.badge) << int(c.mark) << c.hostile;
    }
    auto* badgeRect = dynamic_cast<NuvraEngine::RectTransform*>(badge->get_transform());
    ASSERT_NE(badgeRect, nullptr);
    EXPECT_EQ(badgeRect->get_anchoredPosition(),
              (NuvraEngine::Vector2{-8.0f, HeadLabel::kBadgeHeight}))
        << "left of an empty name";

    desc->mark = 5; // another mark keeps the colour
    s_Hostile = false;
    label->RefreshName(false);
    EXPECT_EQ(label->GetNameColour(), ColorTable::Entry(HeadLabel::kRedEntry));

    HostilityKinds().clear();
    if (Nuvra::GetTagManager().LookUpTagByName(EngineString(SceneTrigger::kPlayerTag)) < 0)
        Nuvra::GetTagManager().RegisterTag(Nuvra::TagManager::kFirstUserTag + 97, EngineString(SceneTrigger::kPlayerTag));
    owner->get_gameObject()->set_tag(System::String::NewUtf8(SceneTrigger::kPlayerTag));
    label->RefreshName(false);
    owner->get_gameObject()->set_tag(System::String::NewUtf8("Untagged"));
    label->RefreshName(false);
    EXPECT_EQ(HostilityKinds(), (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(s_Asked, static_cast<System::Object*>(owner)) << "a body that follows nobody answers for itself";

    // A following body is judged by its relation owner: the owner data it carries, or itself
    // while it stands for none (value -1).
    auto* follower = owner->get_gameObject()->AddComponent<Follower>();
    auto* relation = Runtime::New<System::Object>();
    follower->Init(2, owner, 7);
    follower->SetOwnerData(relation);
    label->RefreshName(false);
    EXPECT_EQ(s_Asked, relation);
    follower->SetValue(-1);
    label->RefreshName(false);
    EXPECT_EQ(s_Asked, static_cast<System::Object*>(owner));
    NuvraEngine::Object::DestroyImmediate(follower);

    HeadLabel::SetHostilityTest(nullptr);
    desc->mark = 0;
    s_Hostile = true;
    LogCapture log;
    label->RefreshName(false);
    label->RefreshName(false);
    EXPECT_LE(log.Messages().size(), 1u) << "warned at most once";
    EXPECT_EQ(label->GetNameColour(), ColorTable::Entry(HeadLabel::kWhiteEntry)) << "no test: not hostile";
}

namespace
{
// The overlay window the UI manager holds (window 8) with a bar template as its layout makes it:
// a bar element over the name line and the hit-point bar with its fill.
class OverlayHeadLabelTest : public SceneTest
{
protected:
    OverlayHeadLabelTest()
    {
        RegisterOverlayClasses();
        RefreshClassTables();
        InstallScriptFieldSerialization();
        for (Runtime::Class* klass : {Runtime::ClassOf<ActorBarElement>(), Runtime::ClassOf<HeadLabel>()})
            scripts.push_back(Nuvra::MonoScript::CreateForClass(klass)->GetInstanceID());
        ui = UIMgr::Attach(NewObject("UIMgr"));
        ActorBarSpawner::DestroyInstance();
    }
    ~OverlayHeadLabelTest() override
    {
        ActorBarSpawner::DestroyInstance();
        UIMgr::ResetStatics();
        for (int32_t script : scripts)
            if (Nuvra::Object* object = Nuvra::Object::IDToPointer(script))
                DestroyObjectHighLevel(object);
    }

    OverlayWindow* MakeOverlay(bool withBars)
    {
        auto* overlay = NewObject("Overlay")->AddComponent<OverlayWindow>();
        if (withBars)
        {
            NuvraEngine::GameObject* bar = NewObject("Bar");
            bar->AddComponent<ActorBarElement>();
            NuvraEngine::GameObject* name = NewObject(HeadLabel::kNameChild);
            name->AddComponent<NuvraEngine::UI::Text>();
            name->get_transform()->SetParent(bar->get_transform(), false);
            NuvraEngine::GameObject* back = NewObject(HeadLabel::kHpBarChild);
            back->get_transform()->SetParent(bar->get_transform(), false);
            NuvraEngine::GameObject* fill = NewObject(HeadLabel::kHpFillChild);
            fill->AddComponent<NuvraEngine::UI::Image>();
            fill->get_transform()->SetParent(back->get_transform(), false);
            overlay->barPrefab = bar;
        }
        overlay->OnInit();
        EXPECT_TRUE(ui->RegisterWindow(OverlayWindow::kWindowId, overlay));
        return overlay;
    }
    ActorBody* NewBody(const char* name)
    {
        ActorBody* body = Track(ActorBody::CreateObject())->GetComponent<ActorBody>();
        auto* info = Runtime::New<ActorInfo>();
        info->Name = System::String::NewUtf8(name);
        body->SetInfo(info);
        return body;
    }

    UIMgr* ui = nullptr;
    std::vector<int32_t> scripts;
};
} // namespace

// An actor's label is an element of window 8's pool under the anchor of its kind, bound to the
// body (which made the head anchor it follows), its name and bar the template's; a timed speech
// lifts it to the speaking anchor until the speech ends; given back, the element returns to the
// pool and the next actor's label is the same element.
TEST_F(OverlayHeadLabelTest, AnActorsLabelIsTheOverlayWindowsBarUnderItsAnchor)
{
    OverlayWindow* overlay = MakeOverlay(true);
    ActorBody* body = NewBody("Ferryman");
    body->CreateHeadLabel(true, 0);
    HeadLabel* label = body->GetHeadLabel();
    ASSERT_NE(label, nullptr);
    ActorBarElement* element = label->get_gameObject()->GetComponent<ActorBarElement>();
    ASSERT_NE(element, nullptr) << "the window's element";
    EXPECT_EQ(element->GetOwner(), body);
    EXPECT_EQ(label->GetOwner(), body);
    EXPECT_EQ(label->get_transform()->get_parent(), overlay->GetAnchor(0));
    EXPECT_NE(body->GetHeadAnchor(), nullptr) << "the body readied the point its bar follows";
    const HeadLabelWidgets widgets = label->GetWidgets();
    ASSERT_NE(widgets.hpFill, nullptr);
    ASSERT_NE(widgets.nameText, nullptr);
    EXPECT_EQ(widgets.hpFill->get_transform()->IsChildOf(label->get_transform()), true) << "the copy's own fill";
    EXPECT_EQ(System::String::ToUtf8(label->GetName()), "Ferryman");
    label->SetHpBarWanted(true);
    EXPECT_TRUE(widgets.hpBarGroup->get_activeSelf());

    label->ShowSpeech(HeadLabel::kPlainStyle, System::String::NewUtf8("Ahoy"), 0.5f);
    EXPECT_EQ(label->get_transform()->get_parent(), overlay->GetAnchor(HeadLabel::kSpeakingLayer));
    Frame(0.3);
    EXPECT_EQ(label->get_transform()->get_parent(), overlay->GetAnchor(HeadLabel::kSpeakingLayer));
    Frame(0.3);
    EXPECT_FALSE(label->IsSpeaking());
    EXPECT_EQ(label->get_transform()->get_parent(), overlay->GetAnchor(0)) << "back under its own anchor";
    label->ShowSpeech(HeadLabel::kPlainStyle, System::String::NewUtf8("Ahoy"), 2.0f);
    label->HideSpeech();
    EXPECT_EQ(label->get_transform()->get_parent(), overlay->GetAnchor(0));

    HeadLabelMgr::Release(label);
    EXPECT_EQ(element->GetOwner(), nullptr);
    EXPECT_FALSE(label->get_gameObject()->get_activeSelf());
    ActorBody* next = NewBody("Warden");
    next->CreateHeadLabel(true, 0);
    EXPECT_EQ(next->GetHeadLabel(), label) << "the pooled element again";
    EXPECT_EQ(System::String::ToUtf8(label->GetName()), "Warden");
}

// A window without bars gives none: the label comes from the manager's own pool.
TEST_F(OverlayHeadLabelTest, AWindowWithoutBarsLeavesTheLabelToTheOwnPool)
{
    MakeOverlay(false);
    ActorBody* body = NewBody("Scout");
    body->CreateHeadLabel(true, 0);
    HeadLabel* label = body->GetHeadLabel();
    ASSERT_NE(label, nullptr);
    Track(label->get_gameObject());
    EXPECT_EQ(label->get_gameObject()->GetComponent<ActorBarElement>(), nullptr);
    EXPECT_EQ(System::String::ToUtf8(label->get_transform()->get_parent()->get_gameObject()->get_name()), HeadLabelMgr::kRootName);
}
