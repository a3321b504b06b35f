// The character model: a load through the model asset cache (parented, scaled, named, anchors by
// name; the same model id keeps the model), the aura table, action effects and their resume list,
// the level effect, scheduled sounds at their time, release, and a model whose asset is missing
// (no model, every call a no-op, the load's callback once).
#include "game/world/model/CharacterModel.h"

#include "engine/scripting/api/core/Time.h"
#include "engine/scripting/api/core/Transform.h"
#include "game/data/records/ActorInfo.h"
#include "game/framework/CoroutineMgr.h"
#include "game/framework/update/ObjectHolder.h"
#include "game/framework/update/ResUpdateMgr.h"
#include "game/windows/scene/DisplayOptions.h"
#include "game/world/effects/FxHandle.h"
#include "game/world/effects/SceneFx.h"
#include "game/world/scene/ModelAssetCache.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/MetadataFlags.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Delegate.h"
#include "tests/game/framework/scene/SceneTestHost.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace
{
using NuvraEngine::Vector3;

std::map<std::string, NuvraEngine::Object*>& Served()
{
    static std::map<std::string, NuvraEngine::Object*> assets;
    return assets;
}

class ServedModelRoutine final : public System::Object, public System::Collections::IEnumerator
{
public:
    ServedModelRoutine() {}
    ServedModelRoutine(System::String* assetName, ObjectHolder* result) : name(assetName), holder(result) {}
    bool MoveNext() override
    {
        auto found = Served().find(System::String::ToUtf8(name));
        holder->set_Value(found != Served().end() ? found->second : nullptr);
        return false;
    }
    System::Object* get_Current() override { return nullptr; }
    static void RegisterClass(Runtime::ClassBuilder<ServedModelRoutine>& builder)
    {
        builder.Field("name", &ServedModelRoutine::name);
        builder.Field("holder", &ServedModelRoutine::holder);
        builder.Implements<System::Collections::IEnumerator>();
        builder.Method<&ServedModelRoutine::MoveNext>("MoveNext", Runtime::kMethodPublic | Runtime::kMethodVirtual);
        builder.Method<&ServedModelRoutine::get_Current>("get_Current", Runtime::kMethodPublic | Runtime::kMethodVirtual);
    }

private:
    System::String* name = nullptr;
    ObjectHolder* holder = nullptr;
};

System::Collections::IEnumerator* ServeModel(System::String* name, Runtime::Class*, ObjectHolder* holder)
{
    return Runtime::New<ServedModelRoutine>(name, holder);
}

int& LoadsEnded()
{
    static int count = 0;
    return count;
}
void CountLoadEnd(CoroutineEx*, RoutineEndReason)
{
    ++LoadsEnded();
}

std::vector<std::tuple<uint16_t, int32_t, float, float>>& Played()
{
    static std::vector<std::tuple<uint16_t, int32_t, float, float>> sounds;
    return sounds;
}
void PlaySound(uint16_t id, int32_t loop, float speed)
{
    Played().emplace_back(id, loop, speed, NuvraEngine::Time::get_time());
}

class CharacterModelTest : public SceneTest
{
protected:
    CharacterModelTest()
    {
        RefreshClassTables();
        Served().clear();
        Played().clear();
        LoadsEnded() = 0;
        ModelAssetCache::Clear();
        ResUpdateMgr::SetAssetRoutineSource(&ServeModel);
        CharacterModel::SetSoundSink(&PlaySound);
        SceneFx::Attach(NewObject("Effects"));
        DisplayOptions::get_Instance()->SetOptionBits(1u << DisplayOptions::kAllEffectsBit);
        // model 7: Spine -> AnchorHead (at 0, 2, 0), AnchorFoot.
        NuvraEngine::GameObject* prefab = NewObject("prefab");
        NuvraEngine::GameObject* spine = NewObject("Spine");
        spine->get_transform()->SetParent(prefab->get_transform(), false);
        NuvraEngine::GameObject* head = NewObject("AnchorHead");
        head->get_transform()->SetParent(spine->get_transform(), false);
        head->get_transform()->set_localPosition(Vector3{0, 2, 0});
        NewObject("AnchorFoot")->get_transform()->SetParent(prefab->get_transform(), false);
        Served()["model00007_prefab"] = prefab;
        parent = NewObject("Parent");
        parent->get_transform()->set_position(Vector3{5, 0, 0});
        character = NewObject("Character")->AddComponent<CharacterModel>();
    }
    ~CharacterModelTest() override
    {
        character->Release();
        for (int i = 0; i < 3; ++i)
            Frame();
        SceneFx::GetActive()->Clear();
        SceneFx::ClearAssetCache();
        SceneFx::DestroyInstance();
        CharacterModel::SetSoundSink(nullptr);
        ResUpdateMgr::SetAssetRoutineSource(nullptr);
        ModelAssetCache::Clear();
        DisplayOptions::DestroyInstance();
        Served().clear();
    }
    static ActorInfo* Info(uint16_t modelId, uint8_t style)
    {
        auto* info = Runtime::New<ActorInfo>();
        info->ModelId = modelId;
        info->Scale = 2.0f;
        info->Style = style;
        return info;
    }
    void Load(ActorInfo* info)
    {
        CoroutineMgr::StartRoutine(character->Load(parent->get_transform(), info, 0, false, true),
                                   static_cast<RoutineCallback*>(System::Delegate::Of<&CountLoadEnd>(Runtime::ClassOf<RoutineCallback>(), nullptr)));
        for (int i = 0; i < 4; ++i)
            Frame();
    }

    NuvraEngine::GameObject* parent = nullptr;
    CharacterModel* character = nullptr;
};
} // namespace

void RegisterModelTestClasses()
{
    Runtime::Image* tests = Runtime::MetadataRegistry::CreateImage("ModelTests.dll");
    Runtime::RegisterClass<ServedModelRoutine>(tests, "Tests", "ServedModelRoutine");
}

TEST_F(CharacterModelTest, ALoadPlacesTheModelFindsItsAnchorsAndKeepsTheSameModel)
{
    ActorInfo* source = Info(7, 45);
    source->EffectId = 300;
    source->EffectAnchor = 1;
    Load(source);
    EXPECT_EQ(LoadsEnded(), 1);
    ASSERT_TRUE(character->IsReady());
    NuvraEngine::GameObject* model = character->GetModel();
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(Utf8Name(model), "model00007_prefab");
    EXPECT_EQ(model->get_transform()->get_parent(), parent->get_transform());
    EXPECT_EQ(model->get_transform()->get_localScale(), (Vector3{2, 2, 2}));
    EXPECT_EQ(model->get_transform()->get_localPosition(), (Vector3{0, 0, 0}));
    EXPECT_NE(character->GetInfo(), source) << "a private copy";
    EXPECT_EQ(character->GetLoadedModelId(), 7);
    EXPECT_EQ(Utf8Name(character->GetAnchor(0)), "AnchorHead");
    EXPECT_EQ(character->GetAnchor(2), model->get_transform());
    EXPECT_EQ(Utf8Name(character->GetAnchor(4)), "AnchorFoot");
    EXPECT_EQ(character->GetAnchor(1), nullptr) << "a name not in the model";
    for (int32_t index : {-1, 7, 100})
        EXPECT_EQ(character->GetAnchor(index), character->GetAnchor(0)) << index;
    ASSERT_NE(character->GetAura(), nullptr);
    EXPECT_EQ(character->GetAura()->Id, CharacterModel::kAuraLow);
    EXPECT_TRUE(character->GetAura()->Has(FxHandle::kLoop));
    ASSERT_NE(character->GetCurrentEffect(), nullptr) << "the info's effect entry";
    EXPECT_EQ(character->GetCurrentEffect()->Id, 300);
    EXPECT_TRUE(character->IsAnimatorMissing());
    character->SetMoveSpeedParam(3.0f);
    EXPECT_FLOAT_EQ(character->GetMoveSpeedParam(), 0.0f) << "no animator: nothing written";

    Load(Info(7, 45));
    EXPECT_EQ(character->GetModel(), model) << "the same model id keeps the model";
    EXPECT_EQ(LoadsEnded(), 2);

    character->Release();
    EXPECT_EQ(character->GetAnchor(2), nullptr);
    EXPECT_EQ(character->GetLoadedModelId(), -1);
    EXPECT_FALSE(character->IsReady());
    EXPECT_EQ(character->GetAura(), nullptr);
    EXPECT_EQ(character->GetCurrentEffect(), nullptr);
}

TEST_F(CharacterModelTest, AurasFollowTheStyleAndNeverShowOnTheUiLayer)
{
    Load(Info(7, 0));
    ASSERT_TRUE(character->IsReady());
    const struct
    {
        uint8_t style;
        int32_t layer;
        uint16_t aura;
    } kCases[] = {{29, 0, 0},    {30, 0, 4038}, {59, 0, 4038}, {60, 0, 4039}, {89, 0, 4039},
                  {90, 0, 4040}, {255, 0, 4040}, {90, 5, 0},   {30, 5, 0},    {30, 9, 4038}};
    for (const auto& c : kCases)
    {
        character->StopAura();
        character->GetInfo()->Style = c.style;
        character->GetInfo()->Layer = c.layer;
        character->UpdateAura();
        EXPECT_EQ(character->GetAura() != nullptr ? character->GetAura()->Id : 0, c.aura) << int(c.style) << "/" << c.layer;
        if (character->GetAura() != nullptr)
            EXPECT_EQ(character->GetAura()->Layer, c.layer);
    }
    // 40, 10, 45: stopped at 10, played again at 45.
    character->StopAura();
    character->GetInfo()->Layer = 0;
    character->GetInfo()->Style = 40;
    character->UpdateAura();
    FxHandle* first = character->GetAura();
    ASSERT_NE(first, nullptr);
    character->GetInfo()->Style = 50;
    character->UpdateAura();
    EXPECT_EQ(character->GetAura(), first) << "the same aura stays";
    character->GetInfo()->Style = 10;
    character->UpdateAura();
    EXPECT_EQ(character->GetAura(), nullptr);
    EXPECT_TRUE(first->IsStopped());
    character->GetInfo()->Style = 45;
    character->UpdateAura();
    ASSERT_NE(character->GetAura(), nullptr);
    EXPECT_NE(character->GetAura(), first);
    EXPECT_EQ(character->GetAura()->Id, 4038);
}

TEST_F(CharacterModelTest, ActionEffectsResumeTheLevelEffectAndScheduledSounds)
{
    Load(Info(7, 0));
    ASSERT_TRUE(character->IsReady());
    character->PlayEffectCode(0, false, false);
    EXPECT_EQ(character->GetCurrentEffect(), nullptr) << "id 0: nothing";
    character->PlayEffectCode(0x00000065u, false, false);
    FxHandle* first = character->GetCurrentEffect();
    character->PlayEffectCode(0x00040066u, false, true);
    EXPECT_TRUE(first->IsStopped());
    EXPECT_EQ(character->GetResumeCount(), 1);
    FxHandle* second = character->GetCurrentEffect();
    EXPECT_EQ(second->Id, 0x66);
    EXPECT_FALSE(second->Has(FxHandle::kWorldPlacement)) << "anchored: local to the component";
    EXPECT_NEAR(second->PositionOffset.x, 5.0f, 1e-4f) << "at the anchor's world position";
    character->StopEffectAndResume();
    FxHandle* resumed = character->GetCurrentEffect();
    ASSERT_NE(resumed, nullptr);
    EXPECT_EQ(resumed->Id, 0x65) << "the first plays again";
    EXPECT_TRUE(resumed->Has(FxHandle::kWorldPlacement)) << "at its anchor in the world";
    EXPECT_NEAR(resumed->PositionOffset.y, 2.0f * 2.0f, 1e-4f) << "anchor 0, the head, scaled by 2";
    EXPECT_EQ(character->GetResumeCount(), 0);
    character->PlayEffectCode(0x67, true, false);
    character->StopEffectById(0x65);
    EXPECT_EQ(character->GetResumeCount(), 0) << "a resumed one removed by id";
    character->StopEffectById(0x67);
    EXPECT_EQ(character->GetCurrentEffect(), nullptr);

    character->SetEffectLevel(1);
    FxHandle* level = character->GetLevelEffect();
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->Id, CharacterModel::kLevelEffect);
    EXPECT_TRUE(level->Has(FxHandle::kLoop));
    character->SetEffectLevel(1);
    EXPECT_EQ(character->GetLevelEffect(), level) << "the same level changes nothing";
    character->SetEffectLevel(2);
    EXPECT_TRUE(level->IsStopped());
    EXPECT_EQ(character->GetLevelEffect(), nullptr);
    EXPECT_EQ(character->GetEffectLevel(), 2);

    // Sound 5 after 500 ms at speed 1, here at speed 2: 0.25 s.
    const float start = NuvraEngine::Time::get_time();
    character->ScheduleSound(500u << 16 | 5u, 2.0f);
    character->ScheduleSound(0x00100000u, 1.0f);
    EXPECT_EQ(character->GetScheduledCount(), 1) << "sound 0 is ignored";
    for (int i = 0; i < 30 && Played().empty(); ++i)
        Frame(0.02);
    ASSERT_EQ(Played().size(), 1u);
    EXPECT_EQ(std::get<0>(Played()[0]), 5);
    EXPECT_EQ(std::get<1>(Played()[0]), 0);
    EXPECT_FLOAT_EQ(std::get<2>(Played()[0]), 2.0f);
    EXPECT_NEAR(std::get<3>(Played()[0]) - start, 0.25f, 0.021f);
    EXPECT_EQ(character->GetScheduledCount(), 0);
}

TEST_F(CharacterModelTest, AModelWhoseAssetIsMissingLeavesEveryCallANoOp)
{
    Load(Info(9, 45));
    EXPECT_EQ(LoadsEnded(), 1) << "the callback runs once";
    EXPECT_FALSE(character->IsReady());
    EXPECT_EQ(character->GetModel(), nullptr);
    character->PlayAnimatorState(3);
    character->SetMoveSpeedParam(2.0f);
    character->UpdateAura();
    character->PlayEffectCode(0x65, false, false);
    character->SetEffectLevel(1);
    character->ScheduleSound(5, 1.0f);
    character->StopEffectAndResume();
    EXPECT_EQ(character->GetAura(), nullptr);
    EXPECT_EQ(character->GetCurrentEffect(), nullptr);
    EXPECT_EQ(character->GetLevelEffect(), nullptr);
    EXPECT_EQ(character->GetScheduledCount(), 0);
    EXPECT_EQ(character->GetAnchor(0), nullptr);
    character->Release();
    EXPECT_EQ(character->GetLoadedModelId(), -1);
}
