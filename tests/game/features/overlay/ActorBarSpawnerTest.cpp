// Actor bars from the overlay window's pool: spawned at the anchor, bound to their owner, hidden
// when asked, none from a window without bars, and returned to the pool; the scene shadows the
// window switches by the player's setting.
#include "engine/core/Objects/DestroyObject.h"
#include "engine/core/Utilities/PlayerPrefs.h"
#include "engine/scripting/MonoScript.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "game/ui/ActorBarElement.h"
#include "game/ui/UIMgr.h"
#include "game/features/account/AccountStore.h"
#include "game/features/overlay/views/ActorBarSpawner.h"
#include "game/features/overlay/views/OverlayWindow.h"
#include "game/features/scene/SceneMgr.h"
#include "platform/ios/Keychain.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/String.h"
#include "tests/engine/scripting/api/ApiTestHost.h"
#include "tests/support/MemoryPrefsStore.h"
#include "tests/support/ScriptFieldSerialization.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// Stands in for a bar's owner and counts the PrepareBar calls, so a test can tell whether Spawn
// reached the owner at all and how often.
class BarOwnerProbe final : public System::Object, public ActorBarOwner
{
public:
    void PrepareBar() override { ++prepared; }
    int32_t prepared = 0;

    static void RegisterClass(Runtime::ClassBuilder<BarOwnerProbe>& builder)
    {
        builder.Field("prepared", &BarOwnerProbe::prepared);
    }
};

class ActorBarSpawnerTest : public ApiTest
{
protected:
    ActorBarSpawnerTest()
    {
        // The fixture is constructed anew for each test while the class registration outlives it,
        // so only the first construction registers.
        if (!Runtime::ClassOf<BarOwnerProbe>()->IsRegistered())
            Runtime::RegisterClass<BarOwnerProbe, System::Object>(
                Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll"), "Tests", "BarOwnerProbe");
        InstallScriptFieldSerialization();
        // Kept as an instance id rather than a pointer, so the destructor can look up whether the
        // script object still exists before destroying it.
        script = Nuvra::MonoScript::CreateForClass(Runtime::ClassOf<ActorBarElement>())->GetInstanceID();
        ui = UIMgr::Attach(NewObject("UIMgr"));
        // The spawner is a singleton that outlives a fixture; it is dropped before and after each
        // test so that none sees another's instance.
        ActorBarSpawner::DestroyInstance();
    }
    ~ActorBarSpawnerTest() override
    {
        ActorBarSpawner::DestroyInstance();
        UIMgr::ResetStatics();
        if (Nuvra::Object* object = Nuvra::Object::IDToPointer(script))
            DestroyObjectHighLevel(object);
    }

    // Builds the window by hand and registers it under kWindowId, after which the spawner's
    // GetWindow finds it. The prefab has to be assigned before OnInit runs; without bars barPrefab
    // is left unset. The registration is checked with EXPECT because gtest's ASSERT macros need a
    // function returning void.
    OverlayWindow* MakeOverlay(bool withBars)
    {
        NuvraEngine::GameObject* holder = NewObject("Overlay");
        auto* overlay = holder->AddComponent<OverlayWindow>();
        if (withBars)
        {
            NuvraEngine::GameObject* prefab = NewObject("Bar");
            prefab->AddComponent<ActorBarElement>();
            prefab->SetActive(false);
            overlay->barPrefab = prefab;
        }
        overlay->OnInit();
        EXPECT_TRUE(ui->RegisterWindow(OverlayWindow::kWindowId, overlay));
        return overlay;
    }

    UIMgr* ui = nullptr;
    int32_t script = 0;
};
} // namespace

TEST_F(ActorBarSpawnerTest, AHiddenBarIsBoundAndParentedButInactive)
{
    OverlayWindow* overlay = MakeOverlay(true);
    ASSERT_EQ(ActorBarSpawner::get_Instance()->GetWindow(), overlay);
    auto* owner = Runtime::New<BarOwnerProbe>();
    // Asked for hidden at anchor 2: the owner is still prepared once and the bar still bound and
    // parented, so only the active state depends on the flag.
    ActorBarElement* bar = ActorBarSpawner::get_Instance()->Spawn(owner, false, 2);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(owner->prepared, 1);
    EXPECT_EQ(bar->GetOwner(), owner);
    EXPECT_EQ(bar->GetAnchorIndex(), 2);
    EXPECT_FALSE(bar->get_gameObject()->get_activeSelf());
    EXPECT_EQ(bar->get_transform()->get_parent(), overlay->GetAnchor(2));
    EXPECT_EQ(bar->get_transform()->get_localScale(), (NuvraEngine::Vector3{0.02f, 0.02f, 0.02f}));
    EXPECT_EQ(bar->get_transform()->get_localPosition(), (NuvraEngine::Vector3{0, 0, 0}));

    // The first bar has not been returned yet, so the pool must hand out a different element, even
    // for the same owner.
    ActorBarElement* shown = ActorBarSpawner::get_Instance()->Spawn(owner, true, 0);
    ASSERT_NE(shown, nullptr);
    EXPECT_NE(shown, bar);
    EXPECT_TRUE(shown->get_gameObject()->get_activeSelf());

    // Re-attached later under anchor 3; returned to the pool, it forgets its owner.
    ActorBarSpawner::get_Instance()->AttachToAnchor(bar, 3);
    EXPECT_EQ(bar->get_transform()->get_parent(), overlay->GetAnchor(3));
    ActorBarSpawner::get_Instance()->Despawn(bar);
    EXPECT_EQ(bar->GetOwner(), nullptr);
    EXPECT_FALSE(bar->get_gameObject()->get_activeSelf());
    // Both calls accept a null bar; no expectation follows, the test only needs them to return.
    ActorBarSpawner::get_Instance()->Despawn(nullptr);
    ActorBarSpawner::get_Instance()->AttachToAnchor(nullptr, 1);
}

// A null result is a normal outcome of Spawn, and the count of 0 shows that PrepareBar is not run
// when there is no bar to bind.
TEST_F(ActorBarSpawnerTest, AWindowWithoutBarsGivesNoneWithoutCallingTheOwner)
{
    MakeOverlay(false);
    auto* owner = Runtime::New<BarOwnerProbe>();
    EXPECT_EQ(ActorBarSpawner::get_Instance()->Spawn(owner, true, 1), nullptr);
    EXPECT_EQ(owner->prepared, 0);
}

TEST_F(ActorBarSpawnerTest, AnchorsFollowTheLayerOrderAndBarsWaitUnderTheFirst)
{
    OverlayWindow* overlay = MakeOverlay(true);
    ASSERT_EQ(overlay->anchors->GetLength(), OverlayWindow::kLayerCount);
    NuvraEngine::Transform* root = overlay->get_transform();
    for (int32_t i = 0; i < OverlayWindow::kLayerCount; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(overlay->GetAnchor(i)->get_parent(), root);
        EXPECT_EQ(overlay->GetAnchor(i)->get_gameObject()->get_name()->ToUtf8(), OverlayWindow::kLayerNames[i]);
        // Later anchors come later among the window's children, so they draw above.
        if (i > 0)
        {
            EXPECT_GT(overlay->GetAnchor(i)->GetSiblingIndex(), overlay->GetAnchor(i - 1)->GetSiblingIndex());
        }
    }
    EXPECT_FALSE(overlay->barPrefab->get_activeSelf());
    // Taken straight from the window, without the spawner: the bar sits under anchor 0 until
    // AttachToAnchor moves it.
    ActorBarElement* bar = overlay->SpawnElement();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->get_transform()->get_parent(), overlay->GetAnchor(0));
    overlay->AttachToAnchor(bar, 3);
    EXPECT_EQ(bar->get_transform()->get_parent(), overlay->GetAnchor(3));
}

TEST(OverlaySceneShadowsTest, TheLightCastsShadowsOnlyWhenAskedAndThePlayersSettingAllowsThem)
{
    // Static because the sink's lambda captures nothing and could not name a local list otherwise.
    static std::vector<bool> s_Switched;
    MemoryPrefsStore prefs;
    ::PlayerPrefs::SetStore(&prefs);
    SceneMgr::SetLightShadowSink([](bool on) { s_Switched.push_back(on); });
    struct Case
    {
        bool enable;
        bool setting;
        bool shadows;
    };
    // The four combinations of request and setting; shadows are on only when both are true.
    for (const Case& c : {Case{true, true, true}, Case{true, false, false}, Case{false, true, false}, Case{false, false, false}})
    {
        s_Switched.clear();
        // A new store for each case, with the flag set before the switch, so no setting carries
        // over from the previous case.
        AccountStore::DestroyInstance();
        AccountStore::get_Instance()->SetFlag(AccountStore::kShadowFlag, c.setting);
        OverlayWindow::SetSceneShadows(c.enable);
        // Comparing with a one-element list also checks the number of calls: with enable true and
        // setting false the sink must get exactly one false, not silence.
        EXPECT_EQ(s_Switched, std::vector<bool>{c.shadows}) << c.enable << " " << c.setting;
    }
    // The sink and the prefs store are set globally, while prefs is a local of this test, so both
    // are detached before it goes out of scope.
    SceneMgr::SetLightShadowSink(nullptr);
    AccountStore::DestroyInstance();
    ::PlayerPrefs::SetStore(nullptr);
    Keychain::ResetForTests();
}
