// The battle's prefabs written by the window-prefab writer into a bundle, fetched from a local
// file and served by name through the asset loader, loaded as the game loads them: window 11
// finds its parts by name and builds its popup and card pools over copies of its templates (the
// pooled objects keep their parts), window 4 comes with its loading parts, and the battle ground
// gives its 18 anchors at their places; a unit's model loads into a character model with its
// anchors and its body, a capsule mesh drawn in its material.
#include "engine/scripting/api/animation/Animator.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/graphics/Material.h"
#include "engine/scripting/api/graphics/Mesh.h"
#include "engine/scripting/api/graphics/MeshFilter.h"
#include "engine/scripting/api/graphics/Renderer.h"
#include "engine/scripting/api/graphics/Shader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/runtime/Class.h"
#include "platform/runtime/Field.h"
#include "platform/runtime/System/ArrayOf.h"
#include "engine/scripting/api/graphics/Sprite.h"
#include "game/framework/CoroutineMgr.h"
#include "game/framework/update/ObjectHolder.h"
#include "game/framework/update/ResUpdateMgr.h"
#include "game/lib/generic/ChildComponent.h"
#include "game/ui/UIMgr.h"
#include "game/ui/WindowLoadTask.h"
#include "game/features/battle/views/BattleSkillSlot.h"
#include "game/features/battle/views/BattleUnitCard.h"
#include "game/features/battle/views/BattleWindow.h"
#include "game/features/battle/views/SlotIndicator.h"
#include "game/features/battle/rules/BattleGroundEffects.h"
#include "game/features/battle/rules/BattleManData.h"
#include "game/features/battle/rules/BattleMgr.h"
#include "game/features/battle/rules/BattleSlotAnchors.h"
#include "game/features/requests/views/LoadingWindow.h"
#include "game/data/records/ActorInfo.h"
#include "game/world/battle/BattlePopup.h"
#include "game/world/model/CharacterModel.h"
#include "game/world/scene/ModelAssetCache.h"
#include "platform/runtime/Cast.h"
#include "platform/runtime/New.h"
#include "tests/game/ui/ShippedBundleTestSupport.h"
#include "tools/ui/MeshPrefabAssets.h"
#include "tools/windows/BattlePrefabs.h"

#include <gtest/gtest.h>

namespace
{
// Each test starts from a newly built bundle and a new UI manager, and loads what it needs by
// name. Loading is asynchronous, so the tests pump frames until the result is there before they
// look at it.
class BattleWindowBundleTest : public ShippedBundleTest
{
protected:
    // The bundle is shipped before the manager starts. A failed build is a fatal failure here, so
    // GoogleTest skips the test body and prints the writer's error.
    void SetUp() override
    {
        std::string error;
        const std::vector<uint8_t> bundle = BuildBattlePrefabBundle("battle", error);
        ASSERT_FALSE(bundle.empty()) << error;
        ShipBundle(bundle, "battle");
        ui = StartManager();
    }
    // Starts the load task and pumps until the manager knows a window of type T under the id. The
    // expectation is not fatal: if the wait fails, the window stays null and is returned so, which
    // is why callers assert on it first.
    template <class T>
    T* LoadWindow(const char* name, int32_t id)
    {
        CoroutineMgr::StartRoutine(Runtime::New<WindowLoadTask>(ui, Text(name), UILayer::Main));
        T* window = nullptr;
        EXPECT_TRUE(PumpUntil([&] { return ui->TryGetWindow(id, window); })) << name;
        return window;
    }
    // Looks an object up by name under the root and records a failure with that name when there is
    // none. It still returns null then.
    static NuvraEngine::GameObject* FindNamed(NuvraEngine::GameObject* root, const char* name)
    {
        NuvraEngine::GameObject* found = FindNamedObject(root, Text(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    // Gives a name that can be compared even when there is no object: op_Implicit is the engine's
    // own test for a live object, and "(none)" makes a missing part show up as a readable
    // mismatch.
    static std::string NameOf(NuvraEngine::Object* object)
    {
        return NuvraEngine::Object::op_Implicit(object) ? Utf8(object->get_name()) : std::string("(none)");
    }

    UIMgr* ui = nullptr;
};
} // namespace

TEST_F(BattleWindowBundleTest, TheBattleWindowBuildsItsPoolsOverItsTemplates)
{
    auto* window = LoadWindow<BattleWindow>("UI011Battle", BattleWindow::kWindowId);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(Utf8(window->GetWindowName()), BattleWindowParts::kWindowName);
    // Loading alone must make the window known to the battle manager; the test never hands it
    // over.
    EXPECT_EQ(BattleMgr::get_Instance()->GetBattleWindow(), window);
    NuvraEngine::GameObject* root = window->get_gameObject();
    // The set-up's first look: banner and acting frame hidden, the frame under the window, auto off.
    EXPECT_FALSE(FindNamed(root, BattleWindowParts::kBanner)->get_activeSelf());
    ASSERT_NE(window->GetActingFrame(), nullptr);
    EXPECT_FALSE(window->GetActingFrame()->get_activeSelf());
    EXPECT_EQ(window->GetActingFrame()->get_transform()->get_parent(), window->get_transform());
    EXPECT_FALSE(FindNamed(root, BattleWindowParts::kAutoOn)->get_activeSelf());
    EXPECT_TRUE(FindNamed(root, BattleWindowParts::kAutoOff)->get_activeSelf());
    EXPECT_FALSE(FindNamed(root, BattleWindowParts::kExtraPanel)->get_activeSelf());
    // The slots share the same part names, so the trace adds the index to a failure message to
    // tell which slot it came from.
    for (int32_t i = 0; i < BattleWindow::kSkillSlotCount; ++i)
    {
        SCOPED_TRACE(i);
        BattleSkillSlot* slot = window->GetSkillSlot(i);
        ASSERT_NE(slot, nullptr);
        EXPECT_EQ(NameOf(slot->name), BattleWindowParts::kSlotName);
        EXPECT_EQ(NameOf(slot->frame), BattleWindowParts::kSlotFrame);
        EXPECT_TRUE(NuvraEngine::Object::op_Implicit(slot->button));
        EXPECT_FALSE(slot->root->get_activeSelf()) << "a slot waits hidden for a unit's turn";
    }
    // The skill bar's sprites are stored with the prefab: the slot frame, the switch slot's two
    // frames and the five category icons.
    for (const char* field : {"frameSprite", "toFixedSprite", "toListSprite"})
        EXPECT_NE(window->GetClass()->FindField(field)->GetValueBoxed(window), nullptr) << field;
    // The field is read through the runtime's class data, which gives a plain object. The cast
    // relies on the field being declared as an array of sprites.
    auto* icons = static_cast<System::ArrayOf<NuvraEngine::Sprite*>*>(window->GetClass()->FindField("categorySprites")->GetValueBoxed(window));
    ASSERT_NE(icons, nullptr);
    ASSERT_EQ(icons->GetLength(), BattleWindow::kCategoryIconCount);
    for (int32_t i = 0; i < icons->GetLength(); ++i)
        EXPECT_NE(icons->At(i), nullptr) << "category icon " << i;
    // The setters take numbers and the labels must show them as bare digits, 7 as "7" and 12 as
    // "12".
    window->SetRoundText(7);
    EXPECT_EQ(Utf8(FindNamed(root, BattleWindowParts::kRoundText)->GetComponent<NuvraEngine::UI::Text>()->get_text()), "7");
    window->SetCountdownText(12);
    EXPECT_EQ(Utf8(FindNamed(root, BattleWindowParts::kCountdownText)->GetComponent<NuvraEngine::UI::Text>()->get_text()), "12");

    // The templates stay hidden; the pools hand out copies that keep their parts.
    EXPECT_FALSE(FindNamed(root, BattleWindowParts::kPopupTemplate)->get_activeSelf());
    EXPECT_FALSE(FindNamed(root, BattleWindowParts::kMarkerTemplate)->get_activeSelf());
    // The pool hands out a general type, and As gives null when the copy is not a BattlePopup, so
    // the assertion checks the component as well as the spawn.
    auto* popup = Runtime::As<BattlePopup>(window->SpawnPopup());
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(window->GetFloatingCount(), 1);
    EXPECT_EQ(popup->get_transform()->get_parent(), window->get_transform());
    EXPECT_EQ(NameOf(popup->GetMainText()), "PopupText");
    EXPECT_EQ(NameOf(popup->GetValueText()), "PopupValue");
    // Copies keep the names of the template's parts, so a name alone can't tell the two apart.
    // Being a child of this popup shows that the reference was moved to the copy's own text.
    EXPECT_TRUE(popup->GetMainText()->get_transform()->IsChildOf(popup->get_transform()));

    window->AddUnitMarker(Runtime::New<BattleManData>());
    ASSERT_EQ(window->GetMarkerCount(), 1);
    BattleUnitCard* card = window->GetMarker(0);
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(card->get_gameObject()->get_activeSelf());
    EXPECT_EQ(NameOf(card->get_transform()->get_parent()), "Markers");
    // The position is local to the "Markers" parent, so it doesn't depend on where the window
    // stands. The values are compared exactly, and x is left open.
    const NuvraEngine::Vector3 at = card->get_transform()->get_localPosition();
    EXPECT_EQ(at.y, 50.0f);
    EXPECT_EQ(at.z, -70.0f);
    // The card's own bar: the pooled copy's, not the template's.
    ASSERT_EQ(NameOf(card->GetHpBar()), "CardHp");
    EXPECT_TRUE(card->GetHpBar()->get_transform()->IsChildOf(card->get_transform()));
    ASSERT_EQ(NameOf(card->GetCounterText()), "CardCounter");
    EXPECT_TRUE(card->GetCounterText()->get_transform()->IsChildOf(card->get_transform()));

    // A slot indicator on the ground's anchor of own slot 0.
    EXPECT_FALSE(FindNamed(root, BattleWindowParts::kSlotIndicatorTemplate)->get_activeSelf());
    // A ground made by hand with a single anchor is enough here. The child has to be named and
    // parented before CollectAnchors runs, and the anchors handed to the battle manager before an
    // indicator is asked for.
    auto* ground = Runtime::New<NuvraEngine::GameObject>(Text("ground"));
    auto* slotA1 = Runtime::New<NuvraEngine::GameObject>(Text("SlotA1"));
    slotA1->get_transform()->SetParent(ground->get_transform(), false);
    auto* anchors = ground->AddComponent<BattleSlotAnchors>();
    anchors->CollectAnchors();
    BattleMgr::get_Instance()->GetGroundEffects()->SetAnchors(anchors);
    // Side 0, slot 0 must resolve to the object named SlotA1, so names count slots from 1 where
    // the code counts from 0.
    SlotIndicator* indicator = window->AddSlotIndicatorAt(0, 0);
    ASSERT_NE(indicator, nullptr);
    EXPECT_EQ(indicator->get_transform()->get_parent(), slotA1->get_transform());

    // Clearing gives the objects back to their pools. The popup and the indicator are still read
    // afterwards and must be inactive, not destroyed.
    window->ClearBattleObjects();
    EXPECT_EQ(window->GetFloatingCount(), 0);
    EXPECT_EQ(window->GetMarkerCount(), 0);
    EXPECT_EQ(window->GetSlotIndicatorCount(), 0);
    EXPECT_FALSE(popup->get_gameObject()->get_activeSelf());
    EXPECT_FALSE(indicator->get_gameObject()->get_activeSelf());
    // The battle manager outlives this test, so it lets go of the anchors before the ground that
    // carries them is destroyed.
    BattleMgr::get_Instance()->GetGroundEffects()->SetAnchors(nullptr);
    NuvraEngine::Object::DestroyImmediate(ground);
}

TEST_F(BattleWindowBundleTest, TheLoadingWindowAndTheGroundComeFromTheBundle)
{
    auto* loading = LoadWindow<LoadingWindow>("UI004Loading", LoadingWindow::kWindowId);
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(NameOf(loading->cover), "Cover");
    EXPECT_EQ(NameOf(loading->hintText), "Hint");
    EXPECT_EQ(NameOf(loading->barGroup), "BarGroup");

    // The holder carries the loaded asset out of the coroutine, which has no return value to read.
    // It stays empty until the load is done, and the pump waits for that.
    auto* holder = Runtime::New<ObjectHolder>();
    CoroutineMgr::StartRoutine(ResUpdateMgr::LoadAssetRoutine<NuvraEngine::GameObject>(Text(BattlePrefabLayout::kGroundName), holder));
    ASSERT_TRUE(PumpUntil([&] { return NuvraEngine::Object::op_Implicit(holder->get_Value()); }));
    // The test works on an instance of the prefab and destroys only that at the end, leaving the
    // loaded asset alone.
    auto* ground = Runtime::As<NuvraEngine::GameObject>(NuvraEngine::Object::Instantiate(holder->get_Value()));
    ASSERT_NE(ground, nullptr);
    auto* anchors = ground->GetComponent<BattleSlotAnchors>();
    ASSERT_NE(anchors, nullptr);
    anchors->CollectAnchors();
    // Each side is a grid of three by three: x is (slot % 3 - 1) * 2.5 and the distance from the
    // middle is 3 + 2 * (slot / 3), negative on side 0. Slot 4 of side 0 gives x 0 and z -5; slot
    // 6 of side 1 gives x -2.5 and z 7. The rows sample corners and a centre.
    const struct
    {
        int32_t side, slot;
        float x, z;
    } rows[] = {{0, 0, -2.5f, -3.0f}, {0, 4, 0.0f, -5.0f}, {0, 8, 2.5f, -7.0f}, {1, 2, 2.5f, 3.0f}, {1, 6, -2.5f, 7.0f}};
    for (const auto& row : rows)
    {
        // Numbers the anchors 0 to 17 over both sides, so side 1, slot 6 is reported as 15.
        SCOPED_TRACE(row.side * 9 + row.slot);
        NuvraEngine::GameObject* anchor = anchors->GetAnchor(row.side, row.slot);
        ASSERT_NE(anchor, nullptr);
        const NuvraEngine::Vector3 p = anchor->get_transform()->get_localPosition();
        EXPECT_EQ(p.x, row.x);
        EXPECT_EQ(p.z, row.z);
    }
    NuvraEngine::Object::DestroyImmediate(ground);
}

// The model of one of the demo's monsters, by its id as the battle's units load it: the character
// model finds its anchors in it.
TEST_F(BattleWindowBundleTest, AUnitModelLoadsIntoACharacterModelWithItsAnchors)
{
    // Emptied first so that the model has to come from this test's bundle and not from an earlier
    // load.
    ModelAssetCache::Clear();
    NuvraEngine::GameObject* body = NewObject("body");
    auto* character = body->AddComponent<CharacterModel>();
    auto* info = Runtime::New<ActorInfo>();
    // The id is padded to five digits in the asset's name: 8010 becomes model08010_prefab, as
    // checked below.
    info->ModelId = 8010;
    CoroutineMgr::StartRoutine(character->Load(body->get_transform(), info, 0, true, true));
    // Load runs as a coroutine, so the model, its anchors and its renderer are read only once the
    // character reports itself ready.
    ASSERT_TRUE(PumpUntil([&] { return character->IsReady(); }));
    ASSERT_NE(character->GetModel(), nullptr);
    EXPECT_EQ(NameOf(character->GetModel()), "model08010_prefab");
    NuvraEngine::Transform* head = character->GetAnchor(0);
    EXPECT_EQ(NameOf(head), "AnchorHead");
    EXPECT_FLOAT_EQ(head->get_localPosition().y, 2.0f);
    // Anchor 2 answers with the name of the model's root, unlike anchor 0, which has an object of
    // its own.
    EXPECT_EQ(NameOf(character->GetAnchor(2)), "model08010_prefab");
    // Its body: the shared skinned humanoid with its Animator on the battle unit controller, in
    // the monsters' unlit colour of the battle unit shader, its tint and highlight at rest.
    NuvraEngine::GameObject* bodyPart = FindNamed(character->GetModel(), BattlePrefabLayout::kBodyName);
    ASSERT_NE(bodyPart, nullptr);
    auto* renderer = bodyPart->GetComponent<NuvraEngine::SkinnedMeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    // Compares the pointers, so the character must have found this very component and not merely
    // one like it. The animator is checked the same way below.
    EXPECT_EQ(character->GetRenderer(), renderer);
    NuvraEngine::Mesh* mesh = renderer->get_sharedMesh();
    ASSERT_TRUE(NuvraEngine::Object::op_Implicit(mesh));
    EXPECT_EQ(NameOf(mesh), BattlePrefabLayout::kBodyMeshName);
    // The mesh's bounds are measured, so the height is held to a tolerance of 0.2 and not to an
    // exact value.
    EXPECT_NEAR(mesh->get_bounds().size().y, BattlePrefabLayout::kBodyHeight, 0.2f);
    auto* animator = bodyPart->GetComponent<NuvraEngine::Animator>();
    ASSERT_NE(animator, nullptr);
    EXPECT_EQ(character->GetAnimator(), animator);
    ASSERT_TRUE(NuvraEngine::Object::op_Implicit(animator->get_runtimeAnimatorController()));
    EXPECT_EQ(NameOf(animator->get_runtimeAnimatorController()), "Humanoid Battle Unit");
    EXPECT_FALSE(character->IsAnimatorMissing());
    // The shared material is the asset itself; asking for the renderer's own material would make a
    // copy.
    NuvraEngine::Material* material = renderer->get_sharedMaterial();
    ASSERT_TRUE(NuvraEngine::Object::op_Implicit(material));
    ASSERT_TRUE(NuvraEngine::Object::op_Implicit(material->get_shader()));
    EXPECT_EQ(Utf8(material->get_shader()->get_name()), "Nuvra/BattleUnit");
    const NuvraEngine::Color colour = material->GetColor(NuvraEngine::Shader::PropertyToID(Text("_Color")));
    // Channels are stored from 0 to 1 and the layout gives bytes, so they are scaled by 255 and
    // compared to within half a step. The tint's red of 189 is about 0.741 as stored.
    EXPECT_NEAR(colour.r * 255.0f, BattlePrefabLayout::kMonsterBody[0], 0.5f);
    EXPECT_NEAR(colour.g * 255.0f, BattlePrefabLayout::kMonsterBody[1], 0.5f);
    EXPECT_NEAR(material->GetColor(NuvraEngine::Shader::PropertyToID(Text("_Tint"))).r * 255.0f, 189.0f, 0.5f);
    EXPECT_FLOAT_EQ(material->GetFloat(NuvraEngine::Shader::PropertyToID(Text("_HighlightStrength"))), 1.0f);
    // The character gives up its model before the cache is emptied, so nothing here still uses a
    // cached model, and the next test starts without one.
    character->Release();
    ModelAssetCache::Clear();
}
