// The replies of group 18 beyond the run's own: the player's entries, the scene effects and the
// main actor's walk, sent by the loopback server through the handlers the game's start wires; the
// hub notices the game's start installs for the scripts (fade, target, flags).
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "game/net/NetClient.h"
#include "game/script/PlayerScriptOps.h"
#include "game/ui/UIMgr.h"
#include "game/features/activities/TimedActivityHandlers.h"
#include "game/features/activities/TimedActivityMgr.h"
#include "game/features/activities/views/Window48.h"
#include "game/ui/WindowBase.h"
#include "game/features/boards/BoardListMgr.h"
#include "game/features/chat/ChatMgr.h"
#include "game/features/events/GameEventHub.h"
#include "game/data/DataMgr.h"
#include "game/data/records/RewardRecord.h"
#include "game/features/audio/GameAudioMgr.h"
#include "game/features/paid/PurchaseOfferMgr.h"
#include "game/features/rewards/RewardListMgr.h"
#include "game/features/scene/SceneSkipState.h"
#include "game/features/scene/SceneMgr.h"
#include "game/features/scripts/ScriptReplyHandlers.h"
#include "game/features/session/Group1Handlers.h"
#include "game/world/scene/SceneActor.h"
#include "game/world/scene/SceneActorMgr.h"
#include "game/world/scene/MainActorWalk.h"
#include "game/world/scene/SceneObjectMgr.h"
#include "game/world/scene/AreaBox.h"
#include "game/world/scene/SceneAreaMgr.h"
#include "game/world/scene/SceneRegistry.h"
#include "game/world/scene/SceneReplyHandlers.h"
#include "platform/runtime/System/String.h"
#include "game/script/EventActionTable.h"
#include "game/script/EventConditionTable.h"
#include "tests/game/script/EventScriptTestSupport.h"

#include <algorithm>
#include <array>

using namespace ScriptTest;

namespace
{
// A text id that StoreTexts fills with "Over here". The bubble frame carries the id, and the
// object ends up with the text itself.
constexpr uint32_t kBubbleText = 511;

// Gives each test a scene with object 7 at (4, 6) and object 8 beside it. The managers are shared
// instances, so they are dropped before and after each test and the current scene goes back to 0.
class ScriptRepliesTest : public ScriptFixture
{
protected:
    ScriptRepliesTest()
    {
        StoreTexts();
        SceneObjectMgr::DestroyInstance();
        PlayerScriptOps::DestroyInstance();
        SceneMgr::get_Instance()->SetSceneValue(0);
        objects = SceneObjectMgr::get_Instance();
        objects->AddObject(7)->PlaceAt(4.0f, 6.0f);
        objects->AddObject(8);
    }
    ~ScriptRepliesTest() override
    {
        SceneObjectMgr::DestroyInstance();
        PlayerScriptOps::DestroyInstance();
        SceneMgr::get_Instance()->SetSceneValue(0);
    }

    SceneObjectMgr* objects = nullptr;
};

// Builds the body of subtype 25, 15 bytes: the mode, the flag, a 16-bit 0, the object's id and the
// point. Mode 2 ignores the point, but it is still part of the full length.
std::vector<uint8_t> ShowOrHide(uint8_t mode, uint16_t flag, uint16_t id, float x, float z)
{
    FrameWriter w;
    w.PutByte(mode).PutUInt16(flag).PutUInt16(0).PutUInt16(id).PutSingle(x).PutSingle(z);
    return w.Body();
}

// Builds the 12 bytes of a walk reply: scene, object id, then x and z as whole numbers. They are
// signed, so -3 is a valid coordinate.
std::vector<uint8_t> Walk(uint16_t scene, uint16_t id, int32_t x, int32_t z)
{
    FrameWriter w;
    w.PutUInt16(scene).PutUInt16(id).PutInt32(x).PutInt32(z);
    return w.Body();
}
} // namespace

TEST_F(ScriptRepliesTest, TheGamesStartStoresTheHandlersOfEveryWiredGroup)
{
    EXPECT_EQ(NetClient::GetHandler(18, 1), &ScriptReplyHandlers::OnStepReply);
    EXPECT_EQ(NetClient::GetHandler(18, 11), &ScriptReplyHandlers::OnPlayerEntries);
    EXPECT_EQ(NetClient::GetHandler(18, 27), &SceneReplyHandlers::OnWalk);
    EXPECT_EQ(NetClient::GetHandler(19, 13), &TimedActivityHandlers::OnEnd);
    EXPECT_EQ(NetClient::GetHandler(1, 8), &Group1Handlers::OnKick);
    // Every reply of groups 18 and 19 has its handler, and no other subtype of them.
    const std::vector<int32_t> group18 = {1, 2, 3, 11, 12, 21, 22, 23, 24, 25, 26, 27, 28, 29, 254};
    const std::vector<int32_t> group19 = {1, 2, 3, 4, 5, 7, 8, 9, 10, 12, 13};
    for (const auto& [group, subtypes] : {std::pair{18, group18}, std::pair{19, group19}})
    {
        std::vector<int32_t> handled;
        // The subtype is counted in 32 bits and narrowed for the lookup. The slots are walked
        // upward, so the expected lists above have to be in ascending order to compare equal.
        for (int32_t subtype = 0; subtype < 255; ++subtype)
            if (NetClient::GetHandler(static_cast<uint8_t>(group), static_cast<uint8_t>(subtype)) != nullptr)
                handled.push_back(subtype);
        EXPECT_EQ(handled, subtypes) << "group " << group;
    }
    // The slots the layers above store: the battle's conditions and the scene's motion.
    EXPECT_NE(Scripts()->GetConditions().GetHandler(402), nullptr);
    EXPECT_NE(Scripts()->GetActions().GetHandler(220), nullptr);
    // With every layer's slots stored, the condition table holds exactly its 34 filled slots.
    const std::vector<int32_t> filled = {1,   101, 103, 104, 107, 108, 109, 110, 112, 114, 115, 116,
                                         117, 120, 121, 122, 123, 124, 128, 129, 130, 135, 141, 159,
                                         160, 161, 166, 167, 168, 169, 402, 405, 407, 408};
    // The found slots are compared as a list and not just counted, so a failure names the slot
    // that was added or lost. A new condition handler needs its slot entered in the list and the
    // count of 34 raised.
    std::vector<int32_t> found;
    for (int32_t slot = 0; slot < EventConditionTable::kSlotCount; ++slot)
        if (Scripts()->GetConditions().GetHandler(slot) != nullptr)
            found.push_back(slot);
    EXPECT_EQ(found, filled);
    EXPECT_EQ(EventConditionTable::CountFilled(), 34);
    // And the action table its 105: the flow slots, the 44 reserved ones, the window, scene and
    // staged slots.
    std::vector<int32_t> actions = {0, 3, 4, 5, 100, 199, 200, 201, 202, 203, 205, 214, 215, 216, 217, 218, 219, 220,
                                    223, 224, 229, 230, 251, 252, 263, 264, 265, 266, 272, 273, 292, 293, 296, 297,
                                    298, 299, 301, 302, 305, 306, 501, 502};
    // The 42 single slots above and the 63 from these nine ranges make up the 105. Both ends of a
    // range belong to it, so 206 to 212 adds seven.
    for (const auto& [first, last] : std::vector<std::pair<int32_t, int32_t>>{
             {206, 212}, {232, 236}, {239, 241}, {244, 249}, {259, 262}, {267, 271}, {289, 291}, {307, 319}, {510, 526}})
        for (int32_t slot = first; slot <= last; ++slot)
            actions.push_back(slot);
    // The ranges were appended behind the single slots, while the stored slots are found in
    // ascending order. Without the sort the two lists would differ even with the same content.
    std::sort(actions.begin(), actions.end());
    std::vector<int32_t> stored;
    for (int32_t slot = 0; slot < EventActionTable::kSlotCount; ++slot)
        if (Scripts()->GetActions().GetHandler(slot) != nullptr)
            stored.push_back(slot);
    // This checks the hand-written list itself: a slot entered both alone and inside a range would
    // make it 106.
    EXPECT_EQ(actions.size(), 105u);
    EXPECT_EQ(stored, actions);
}

TEST_F(ScriptRepliesTest, PlayerEntriesAreStoredPairByPairAndCleared)
{
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    FrameWriter w;
    // The first byte announces three pairs. Each has an index byte, a 16-bit key and a 32-bit
    // value, 7 bytes in all. 70000 does not fit in 16 bits, so a value read too narrowly would
    // show, and index 255 is the highest a byte can hold.
    w.PutByte(3).PutByte(4).PutUInt16(0x0102).PutUInt32(70000).PutByte(255).PutUInt16(9).PutUInt32(1);
    // The third pair is cut short: the two before it are kept.
    w.PutByte(5).PutUInt16(1);
    Dispatch(18, 11, w.Body());
    EXPECT_EQ(player->GetPlayerEntry(4).key, 0x0102);
    EXPECT_EQ(player->GetPlayerEntry(4).value, 70000u);
    EXPECT_EQ(player->GetPlayerEntry(255).key, 9);
    // The key of the third pair did arrive, but its value did not. Entry 5 is still empty, so a
    // pair is stored whole or not at all.
    EXPECT_EQ(player->GetPlayerEntry(5).key, 0);

    Dispatch(18, 12, {4});
    EXPECT_EQ(player->GetPlayerEntry(4).value, 70000u) << "a short clear is dropped";
    Dispatch(18, 12, {4, 0, 0});
    EXPECT_EQ(player->GetPlayerEntry(4).key, 0);
    EXPECT_EQ(player->GetPlayerEntry(4).value, 0u);
    // Clearing entry 4 leaves the other entries as they were.
    EXPECT_EQ(player->GetPlayerEntry(255).key, 9);
}

TEST_F(ScriptRepliesTest, SceneEffectsActOnHeldObjectsOnlyWithTheirFlag)
{
    SceneObject* seven = objects->Find(7);
    SceneObject* eight = objects->Find(8);
    // The cases run in order on the same two objects, and each one states the whole situation
    // after it, including what earlier cases did. The x of 1.5 set by the fourth case is expected
    // in all later ones, so a case cannot be moved or taken out alone.
    struct Case
    {
        const char* what;
        uint8_t subtype;
        std::vector<uint8_t> body;
        uint8_t sevenState;
        float sevenX;
        uint16_t attached;
    };
    // The bubble is addressed to object 8, with text 511 and a duration of 1500. Object 7 must
    // come out of it without a text.
    FrameWriter bubble;
    bubble.PutByte(1).PutUInt16(8).PutUInt32(kBubbleText).PutUInt16(1500);
    const Case cases[] = {
        {"flag 0 hides nothing", 25, ShowOrHide(2, 0, 7, 0, 0), SceneObject::kShown, 4.0f, 0},
        {"flag 0 places nothing", 25, ShowOrHide(1, 0, 7, 1, 1), SceneObject::kShown, 4.0f, 0},
        {"mode 2 hides", 25, ShowOrHide(2, 1, 7, 9, 9), SceneObject::kHidden, 4.0f, 0},
        {"mode 1 places and shows", 25, ShowOrHide(1, 1, 7, 1.5f, -2.0f), SceneObject::kShown, 1.5f, 0},
        {"an unknown id", 25, ShowOrHide(2, 1, 99, 0, 0), SceneObject::kShown, 1.5f, 0},
        {"a short body", 25, {2, 1, 0, 0, 0, 7, 0}, SceneObject::kShown, 1.5f, 0},
        {"carried", 28, {1, 8, 0}, SceneObject::kShown, 1.5f, 8},
        {"an unknown id is not carried", 28, {1, 99, 0}, SceneObject::kShown, 1.5f, 8},
        {"handed back", 28, {2}, SceneObject::kShown, 1.5f, 0},
        {"a bubble", 21, bubble.Body(), SceneObject::kShown, 1.5f, 0},
    };
    for (const Case& c : cases)
    {
        Dispatch(18, c.subtype, c.body);
        EXPECT_EQ(seven->GetState(), c.sevenState) << c.what;
        EXPECT_FLOAT_EQ(seven->GetX(), c.sevenX) << c.what;
        EXPECT_EQ(objects->GetAttachedId(), c.attached) << c.what;
    }
    // The z is checked once at the end: -2 from the case that placed the object, untouched by the
    // unknown id and the short body after it.
    EXPECT_FLOAT_EQ(seven->GetZ(), -2.0f);
    ASSERT_NE(eight->GetBubbleText(), nullptr);
    EXPECT_EQ(System::String::ToUtf8(eight->GetBubbleText()), "Over here");
    EXPECT_EQ(eight->GetBubbleDuration(), 1500);
    EXPECT_EQ(seven->GetBubbleText(), nullptr);

    // The step reply's code 4 refreshes every object, then resets the run as other codes do.
    const int32_t before = eight->GetRefreshCount();
    Dispatch(18, 1, {4});
    EXPECT_EQ(eight->GetRefreshCount(), before + 1);
    EXPECT_FALSE(Scripts()->IsRunning());
}

TEST_F(ScriptRepliesTest, TheWalkGoesTowardWholeUnitsOrTheObjectOfTheCurrentScene)
{
    SceneActorMgr* actors = SceneActorMgr::Attach(NewObject("Actors"));
    // The actor starts without a model, which separates having a main actor from having one that
    // can walk.
    SceneActor* actor = Runtime::New<SceneActor>();
    PlayerScriptOps* player = PlayerScriptOps::get_Instance();
    actors->SetMainActor(actor);
    // No model: no walk.
    Dispatch(18, 27, Walk(3, 7, 12, -3));
    EXPECT_EQ(actor->GetWalkCount(), 0);

    actor->SetModel(NewObject("Model"), false);
    // Another scene than the current one: (x, 0, z) whatever the object.
    Dispatch(18, 27, Walk(3, 7, 12, -3));
    ASSERT_EQ(actor->GetWalkCount(), 1);
    EXPECT_FLOAT_EQ(actor->GetWalkTarget()[0], 12.0f);
    EXPECT_FLOAT_EQ(actor->GetWalkTarget()[1], 0.0f);
    EXPECT_FLOAT_EQ(actor->GetWalkTarget()[2], -3.0f);
    // The reply carries no distance, so 2.5 comes from the handler. The checks after this show
    // that the interaction waiting at the end of the walk is remembered too, with the scene and
    // object of the frame.
    EXPECT_FLOAT_EQ(actor->GetWalkDistance(), 2.5f);
    EXPECT_EQ(player->GetPendingInteraction().kind, 3);
    EXPECT_EQ(player->GetPendingInteraction().sceneId, 3);
    EXPECT_EQ(player->GetPendingInteraction().targetId, 7);
    EXPECT_EQ(player->GetWalkTarget().targetKind, 1);

    // The current scene: the object's own point.
    SceneMgr::get_Instance()->SetSceneValue(3);
    Dispatch(18, 27, Walk(3, 7, 12, -3));
    ASSERT_EQ(actor->GetWalkCount(), 2);
    EXPECT_FLOAT_EQ(actor->GetWalkTarget()[0], 4.0f);
    EXPECT_FLOAT_EQ(actor->GetWalkTarget()[2], 6.0f);
    EXPECT_FLOAT_EQ(player->GetPendingInteraction().x, 4.0f);

    // A missing or inactive object: no walk, the target already reset.
    objects->Find(8)->SetActive(false);
    for (uint16_t id : {uint16_t(99), uint16_t(8)})
    {
        // The walk count stays at 2, yet the interaction left by the walk to object 7 is gone. The
        // reset comes before the lookup, so a failed walk does not leave an old interaction
        // waiting.
        Dispatch(18, 27, Walk(3, id, 12, -3));
        EXPECT_EQ(actor->GetWalkCount(), 2) << id;
        EXPECT_EQ(player->GetPendingInteraction().kind, PendingInteraction::kNone) << id;
        EXPECT_FLOAT_EQ(player->GetWalkTarget().point[0], 0.0f) << id;
    }
    // A short body is dropped.
    Dispatch(18, 27, {3, 0, 7, 0, 12, 0, 0, 0, 0, 0, 0});
    EXPECT_EQ(actor->GetWalkCount(), 2);

    // Kinds 2, 4 and 6 walk to the object of the second, third and fourth scene registry.
    SceneRegistry::DestroyInstance();
    NuvraEngine::GameObject* marker = NewObject("Marker");
    // The marker has a height of 1, but the walk target below is expected at y 0: only x and z are
    // taken from it.
    marker->get_transform()->set_position(NuvraEngine::Vector3{-7.0f, 1.0f, 9.0f});
    // The marker goes into the third registry alone. Kind 4 finds it there, while kinds 2 and 6
    // look for the same id in the second and fourth and fail.
    SceneRegistry::get_Instance()->Register(3, 40, marker->get_transform());
    EXPECT_FALSE(WalkMainActorTo(3, 2, 40, nullptr, false, 0, 1.0f, 1.0f, 2.5f)) << "not in registry 2";
    EXPECT_FALSE(WalkMainActorTo(3, 6, 40, nullptr, false, 0, 1.0f, 1.0f, 2.5f)) << "not in registry 4";
    ASSERT_TRUE(WalkMainActorTo(3, 4, 40, nullptr, false, 0, 1.0f, 1.0f, 2.5f));
    EXPECT_FLOAT_EQ(actor->GetWalkTarget()[0], -7.0f);
    EXPECT_FLOAT_EQ(actor->GetWalkTarget()[1], 0.0f);
    EXPECT_FLOAT_EQ(actor->GetWalkTarget()[2], 9.0f);
    EXPECT_EQ(player->GetPendingInteraction().kind, PendingInteraction::kNone);
    // A destroyed object is missing.
    NuvraEngine::Object::DestroyImmediate(marker);
    EXPECT_FALSE(WalkMainActorTo(3, 4, 40, nullptr, false, 0, 1.0f, 1.0f, 2.5f));
    // The second registry is the scene's markers: kind 2 walks to the map area's centre; the
    // third its server models (none of id 41 here).
    SceneAreaMgr::DestroyInstance();
    // The corners are in thousandths of a unit: x runs from 2 to 6 and z from 4 to 8, so the
    // centre is (4, 6). The last successful walk went to (-7, 9), so these values can only come
    // from this one.
    ASSERT_TRUE(SceneAreaMgr::get_Instance()->CreateArea(41)->GetBox()->SetBox(2000, 4000, 6000, 8000));
    ASSERT_TRUE(WalkMainActorTo(3, 2, 41, nullptr, false, 0, 1.0f, 1.0f, 2.5f));
    EXPECT_FLOAT_EQ(actor->GetWalkTarget()[0], 4.0f);
    EXPECT_FLOAT_EQ(actor->GetWalkTarget()[2], 6.0f);
    EXPECT_FALSE(WalkMainActorTo(3, 4, 41, nullptr, false, 0, 1.0f, 1.0f, 2.5f));
    // Areas, registry and main actor are shared with other tests, and a marker or actor left here
    // could be found by their walks.
    SceneAreaMgr::get_Instance()->Clear();
    SceneAreaMgr::DestroyInstance();
    SceneRegistry::DestroyInstance();
    actors->SetMainActor(nullptr);
}

TEST_F(ScriptRepliesTest, TheSkipEndsWithCode1AndWindow48RefreshesOnlyWhenLoaded)
{
    TimedActivityMgr::DestroyInstance();
    SceneSkipState* skip = SceneSkipState::get_Instance();
    // Without an active activity the flag cannot be set; with one it takes the value.
    skip->SetSkip(1);
    EXPECT_FALSE(skip->IsSkipping());
    // Storing a start time is what makes an activity active here. Even a default DateTime is
    // enough, and the same SetSkip that was ignored a moment ago now takes effect.
    TimedActivityMgr::get_Instance()->SetStartTime(System::DateTime{});
    skip->SetSkip(1);
    EXPECT_TRUE(skip->IsSkipping());
    // The scripts ask through this host hook and not through SceneSkipState, so the check also
    // covers the wiring between the two.
    EXPECT_TRUE(EventScriptHost::Get().isSceneSkipped());
    // Code 2 leaves the skip as it is; code 1 of the same subtype ends it.
    Dispatch(19, 4, {2});
    EXPECT_TRUE(skip->IsSkipping());
    Dispatch(19, 4, {1});
    EXPECT_FALSE(skip->IsSkipping());
    TimedActivityMgr::DestroyInstance();

    UIMgr::DestroyInstance();
    UIMgr::ClearNavigationStack();
    UIMgr* ui = UIMgr::Attach(NewObject("UIMgr"));
    // Not loaded: nothing to refresh.
    Dispatch(19, 9, {1});
    NuvraEngine::GameObject* holder = NewObject("Window");
    holder->SetActive(false);
    Window48* window = holder->AddComponent<Window48>();
    ASSERT_TRUE(ui->RegisterWindow(Window48::kWindowId, window));
    // Two subtypes with three codes each make six frames, of which two refresh the window. The
    // frame sent before the window was registered is not made up for later.
    for (uint8_t subtype : {uint8_t(9), uint8_t(12)})
        for (uint8_t code : {uint8_t(1), uint8_t(2), uint8_t(3)})
            Dispatch(19, subtype, {code});
    EXPECT_EQ(window->GetRefreshCount(), 2);
    UIMgr::DestroyInstance();
}

TEST_F(ScriptRepliesTest, BoardRowsFillTheirListsAndOpenWindow50)
{
    BoardListMgr::DestroyInstance();
    UIMgr::DestroyInstance();
    UIMgr::ClearNavigationStack();
    UIMgr* ui = UIMgr::Attach(NewObject("UIMgr"));
    NuvraEngine::GameObject* holder = NewObject("Window");
    holder->SetActive(false);
    ASSERT_TRUE(ui->RegisterWindow(50, holder->AddComponent<WindowBase>()));
    BoardListMgr* boards = BoardListMgr::get_Instance();

    // Result 0 reads two bytes and opens nothing.
    Dispatch(19, 7, {0, 2, 1});
    EXPECT_FALSE(ui->IsWindowVisible(50));

    FrameWriter a;
    // The bytes are the result, the list and the number of rows: list 2 fills the A rows, list 1
    // further down the B rows.
    a.PutByte(1).PutByte(2).PutByte(2);
    // A row has a 16-character name, an item count, then each item's 32-bit value before its
    // 16-bit key, and the row's own value last. Alpha has two items and Beta none, so Beta's 400
    // follows its count directly.
    a.PutFixedText(u"Alpha", 16).PutByte(2).PutUInt32(10).PutUInt16(1).PutUInt32(20).PutUInt16(2).PutUInt32(300);
    a.PutFixedText(u"Beta", 16).PutByte(0).PutUInt32(400);
    Dispatch(19, 7, a.Body());
    ASSERT_EQ(boards->GetRowACount(), 2);
    EXPECT_EQ(System::String::ToUtf8(boards->GetRowA(0)->name), "Alpha");
    EXPECT_EQ(boards->GetRowA(0)->items->At(1).value, 20u);
    EXPECT_EQ(boards->GetRowA(0)->items->At(1).key, 2);
    // The items have a third slot although two were sent. It stays at 0, and a reader cannot take
    // the array's length for the number of items received.
    EXPECT_EQ(boards->GetRowA(0)->items->At(2).value, 0u);
    EXPECT_EQ(boards->GetRowA(0)->value, 300u);
    EXPECT_EQ(boards->GetRowA(1)->value, 400u);
    EXPECT_TRUE(ui->IsWindowVisible(50));
    // The window is closed again so that finding it open after the next message proves that this
    // message opened it.
    ui->HideWindow(50, false);

    FrameWriter b;
    b.PutByte(1).PutByte(1).PutByte(1).PutByte(2);
    b.PutFixedText(u"Left", 16).PutUInt32(1).PutUInt16(11).PutUInt32(2).PutUInt16(12);
    b.PutFixedText(u"Right", 16).PutUInt32(3).PutUInt16(13).PutUInt32(4).PutUInt16(14);
    b.PutUInt32(77);
    Dispatch(19, 7, b.Body());
    ASSERT_EQ(boards->GetRowBCount(), 1);
    BoardRowB* row = boards->GetRowB(0);
    EXPECT_EQ(System::String::ToUtf8(row->entries->At(1)->name), "Right");
    EXPECT_EQ(row->entries->At(1)->items->At(1).key, 14);
    // A third entry exists here as well, with a null name. Code that goes through the entries has
    // to allow for it.
    EXPECT_EQ(row->entries->At(2)->name, nullptr);
    EXPECT_EQ(row->value, 77u);
    EXPECT_TRUE(ui->IsWindowVisible(50));
    ui->HideWindow(50, false);

    // A row announcing seven items stops the message: the rows before it stay, no window.
    FrameWriter over;
    over.PutByte(1).PutByte(2).PutByte(2).PutFixedText(u"Gamma", 16).PutByte(0).PutUInt32(5);
    over.PutFixedText(u"Delta", 16).PutByte(7);
    // All seven items are really in the body, followed by the row's value. The message is stopped
    // by the announced number and not by running out of bytes.
    for (int32_t i = 0; i < 7; ++i)
        over.PutUInt32(1).PutUInt16(1);
    over.PutUInt32(6);
    Dispatch(19, 7, over.Body());
    // The earlier rows Alpha and Beta are gone and Gamma is alone, so a message that is stopped
    // half way has already replaced the old list.
    ASSERT_EQ(boards->GetRowACount(), 1);
    EXPECT_EQ(System::String::ToUtf8(boards->GetRowA(0)->name), "Gamma");
    EXPECT_FALSE(ui->IsWindowVisible(50));
    BoardListMgr::DestroyInstance();
    UIMgr::DestroyInstance();
}

TEST_F(ScriptRepliesTest, TheRewardListShowsOneItemPerEntryAndKind15AsSeparateItems)
{
    RewardListMgr::DestroyInstance();
    UIMgr::DestroyInstance();
    UIMgr::ClearNavigationStack();
    UIMgr* ui = UIMgr::Attach(NewObject("UIMgr"));
    NuvraEngine::GameObject* holder = NewObject("Rewards");
    holder->SetActive(false);
    ASSERT_TRUE(ui->RegisterWindow(RewardListMgr::kWindowId, holder->AddComponent<WindowBase>()));
    auto* entries = System::ArrayOf<QuestRewardEntry>::New(3);
    // An entry holds an id, an amount and a kind. Kind 0 shows its id with the amount, {501, 0,
    // 20}. Another kind shows the kind in place of the id, so {9, 400, 4} becomes {4, 0, 400}.
    // Kind 15 shows one item per unit with the id as its amount, so {77, 3, 15} becomes {15, 0,
    // 77} three times.
    entries->At(0) = QuestRewardEntry{501, 20, 0};
    entries->At(1) = QuestRewardEntry{77, 3, 15};
    entries->At(2) = QuestRewardEntry{9, 400, 4};
    auto* records = System::ArrayOf<RewardRecord>::New(3);
    records->At(0) = RewardRecord{12, entries};
    records->At(1) = RewardRecord{13, System::ArrayOf<QuestRewardEntry>::New(0)};
    // A kind-15 amount far beyond any list is cut, never allocated whole.
    auto* huge = System::ArrayOf<QuestRewardEntry>::New(1);
    // The amount is the highest an unsigned 32-bit number can hold, about 4.29 billion items if
    // taken as it is. The list is cut at 1000.
    huge->At(0) = QuestRewardEntry{5, 0xFFFFFFFFu, 15};
    records->At(2) = RewardRecord{14, huge};
    DataMgr::get_Instance()->StoreRewardRecords(records);
    // The full body is 11 bytes: a byte of 1, the record's id and two 32-bit zeros. The short body
    // below names record 12, which exists, so its length is the reason why it shows nothing.
    auto body = [](uint16_t id) {
        FrameWriter w;
        w.PutByte(1).PutUInt16(id).PutUInt32(0).PutUInt32(0);
        return w.Body();
    };

    // Absent and empty records show nothing; a short body is dropped.
    Dispatch(18, 23, body(99));
    Dispatch(18, 23, body(13));
    Dispatch(18, 23, {1, 12, 0});
    // The list is null and not empty, since the manager was created anew for this test and none of
    // the three frames gave it any items.
    EXPECT_EQ(RewardListMgr::get_Instance()->GetItems(), nullptr);
    EXPECT_FALSE(ui->IsWindowVisible(RewardListMgr::kWindowId));

    Dispatch(18, 23, body(12));
    System::ArrayOf<RewardItem>* items = RewardListMgr::get_Instance()->GetItems();
    ASSERT_NE(items, nullptr);
    std::vector<std::array<uint32_t, 3>> got;
    for (int32_t i = 0; i < items->GetLength(); ++i)
        got.push_back({items->At(i).first, items->At(i).second, items->At(i).amount});
    EXPECT_EQ(got, (std::vector<std::array<uint32_t, 3>>{{501, 0, 20}, {15, 0, 77}, {15, 0, 77}, {15, 0, 77}, {4, 0, 400}}));
    EXPECT_TRUE(ui->IsWindowVisible(RewardListMgr::kWindowId));
    EXPECT_EQ(RewardListMgr::get_Instance()->GetEffectId(), 27);
    GameAudioMgr* audio = GameAudioMgr::get_Instance();
    // The last sound is read at count minus one, so an empty list would lead to index -1. The
    // assertion ends the test before that.
    ASSERT_GT(audio->GetSoundCount(), 0);
    EXPECT_EQ(audio->GetSound(audio->GetSoundCount() - 1).id, 1050);

    Dispatch(18, 23, body(14));
    EXPECT_EQ(RewardListMgr::get_Instance()->GetItems()->GetLength(), 1000);
    UIMgr::DestroyInstance();
}

TEST_F(ScriptRepliesTest, APurchaseOfferIsConfirmedOfferedAtItsLimitOrRefused)
{
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    // The price is paid from resource 3, of which the player has exactly 500. A price of 501 is
    // thus one too much, while 500 can still be paid.
    player->SetResourceAmount(3, 500);
    auto offer = [](uint8_t kind, uint32_t price, uint8_t used, uint8_t limit) {
        FrameWriter w;
        w.PutByte(kind).PutUInt32(price).PutByte(used).PutByte(limit);
        return w.Body();
    };
    // The three counters are totals since the manager was created, not the effect of one case. A
    // case that changes nothing repeats the numbers before it, and a new case in the middle shifts
    // all the later ones.
    struct Case
    {
        const char* name;
        std::vector<uint8_t> body;
        uint8_t byteA;
        int32_t shortages, confirms, limitOffers;
    };
    const Case cases[] = {
        {"kind 0 reads nothing more", {0}, 0, 0, 0, 0},
        {"a short body is dropped", {3, 1, 0}, 0, 0, 0, 0},
        {"too poor", offer(3, 501, 0, 5), 0, 1, 0, 0},
        {"uses left", offer(3, 500, 4, 5), 0, 1, 1, 0},
        {"at the limit", offer(3, 10, 5, 5), 11, 1, 1, 1},
        {"at the limit, byte A 12: the tip", offer(3, 10, 5, 5), 12, 1, 1, 1},
    };
    PurchaseOfferMgr::DestroyInstance();
    for (const Case& c : cases)
    {
        // Set before the frame goes out, because the handler reads it while handling the offer. At
        // 5 of 5 uses the value 11 leads to a limit offer; with 12 the same offer adds none.
        player->SetTier(c.byteA);
        Dispatch(19, 8, c.body);
        PurchaseOfferMgr* offers = PurchaseOfferMgr::get_Instance();
        EXPECT_EQ(offers->GetShortageCount(), c.shortages) << c.name;
        EXPECT_EQ(offers->GetConfirmCount(), c.confirms) << c.name;
        EXPECT_EQ(offers->GetLimitOfferCount(), c.limitOffers) << c.name;
    }
    // The kind still comes from the one refused price, since later offers that could be paid do
    // not clear it. The price of 10 is that of the last offer.
    EXPECT_EQ(PurchaseOfferMgr::get_Instance()->GetShortageKind(), 3);
    EXPECT_EQ(PurchaseOfferMgr::get_Instance()->GetOffer().price, 10u);
    PurchaseOfferMgr::DestroyInstance();
}

TEST_F(ScriptRepliesTest, AMessageOfAChatChannelReachesTheChat)
{
    StoreTexts();
    ChatMgr::DestroyInstance();
    // The scene manager is not recreated for this test, so the old flag is kept and put back at
    // the end.
    const bool wasReady = SceneMgr::get_Instance()->IsSceneReady();
    SceneMgr::get_Instance()->SetSceneReady(true);
    EventScriptRun* run = Runtime::New<EventScriptRun>();
    // Runs action 205 straight from the table, without a stored script. Its arguments lead to text
    // 502, which arrives as "Hello" in chat channel 3.
    run->record.actionCalls = Calls({{205, 3, 3, A, A, A, 502}});
    run->result = EventScriptRun::kRunning;
    Scripts()->GetActions().Execute(*run, 0);
    // The result was set to running beforehand and must still be so: sending the message does not
    // stop the script.
    EXPECT_EQ(run->result, EventScriptRun::kRunning);
    ChatMgr* chat = ChatMgr::get_Instance();
    ASSERT_EQ(chat->GetChannelCount(3), 1);
    EXPECT_EQ(System::String::ToUtf8(chat->GetChannelMessage(3, 0).text), "Hello");
    SceneMgr::get_Instance()->SetSceneReady(wasReady);
    ChatMgr::DestroyInstance();
}

namespace
{
// What the hub's script channels deliver, in order.
class ScriptNoticeListener final : public IGameEventListener<Window65Event>,
                                   public IGameEventListener<BattleEventCode>,
                                   public IGameEventListener<ScriptFlagEvent>
{
public:
    // Of both colours only the first and fourth components are written down, so the text shows 10
    // and 40 of 10, 20, 30, 40. The seconds are turned into whole milliseconds, 0.5 into 500,
    // which keeps the expected texts free of fractions.
    void OnGameEvent(Window65Event e) override
    {
        heard += "fade " + std::to_string(e.from[0]) + "," + std::to_string(e.from[3]) + ">" + std::to_string(e.to[0]) +
                 "," + std::to_string(e.to[3]) + " " + std::to_string(static_cast<int>(e.seconds * 1000)) + "ms flag " +
                 std::to_string(e.flag) + ";";
    }
    void OnGameEvent(BattleEventCode code) override { heard += "code " + std::to_string(static_cast<int32_t>(code)) + ";"; }
    void OnGameEvent(ScriptFlagEvent e) override
    {
        heard += "flag " + std::to_string(e.field) + "=" + std::to_string(e.set) + ";";
    }
    // All three channels append to one text, so a repeated notice or one on the wrong channel
    // makes the comparison fail.
    std::string heard;
};
} // namespace

// Actions 200, 263 and 299 tell the hub: the fade on channel 17 once window 65 is shown, the
// pending target's change as code 1 on channel 13, a flag set or cleared on channel 5; a refused
// call tells nothing.
TEST_F(ScriptRepliesTest, TheFadeTheTargetAndTheFlagsReachTheHubsChannels)
{
    GameEventHub* hub = GameEventHub::get_Instance();
    // The listener lives on the stack while the hub holds its address, so it has to be removed
    // before the test returns. The loop below uses EXPECT alone, because a failing ASSERT would
    // leave the function ahead of the removal.
    ScriptNoticeListener listener;
    hub->AddListener<Window65Event>(&listener);
    hub->AddListener<BattleEventCode>(&listener);
    hub->AddListener<ScriptFlagEvent>(&listener);
    struct Case
    {
        Call call;
        int32_t result;
        const char* heard;
    };
    // In the first row the fade takes 500 ms and its flag is 1. The second has A for the duration
    // and gets 1000 ms, and its 0 in the third argument clears the flag. The third row has A as
    // the fourth component of its start colour and is refused with 255, as is flag 7521.
    const Case cases[] = {
        {{200, 500, A, A, A, A, 10, 20, 30, 40, A, 200, 0, 0, 255}, EventScriptRun::kRunning, "fade 10,40>200,255 500ms flag 1;"},
        {{200, A, A, 0, A, A, 0, 0, 0, 0, A, 1, 1, 1, 1}, EventScriptRun::kRunning, "fade 0,0>1,1 1000ms flag 0;"},
        {{200, 500, A, A, A, A, 10, 20, 30, A}, 255, ""},
        {{263}, EventScriptRun::kRunning, "code 1;"},
        {{263, A, A, 1, A, A, 4, 3, 77, 1000, 2000}, EventScriptRun::kRunning, ""},
        {{299, 7000, 1}, EventScriptRun::kRunning, "flag 7000=1;"},
        {{299, 7000, 0}, EventScriptRun::kRunning, "flag 7000=0;"},
        {{299, 7521, 1}, 255, ""},
    };
    for (const Case& c : cases)
    {
        // The text is emptied for each case, so a case that expects nothing is not judged by the
        // notice of the one before.
        listener.heard.clear();
        EventScriptRun* run = Runtime::New<EventScriptRun>();
        run->record.actionCalls = Calls({c.call});
        // Running is the state a successful action leaves alone and a refused one replaces with
        // 255, so it has to be set before each call.
        run->result = EventScriptRun::kRunning;
        Scripts()->GetActions().Execute(*run, 0);
        EXPECT_EQ(run->result, c.result) << c.call[0];
        EXPECT_EQ(listener.heard, c.heard) << c.call[0];
    }
    hub->RemoveListener<Window65Event>(&listener);
    hub->RemoveListener<BattleEventCode>(&listener);
    hub->RemoveListener<ScriptFlagEvent>(&listener);
}
