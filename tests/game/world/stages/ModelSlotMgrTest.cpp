// The model preview slots over a test model loading (a model object appears two frames after a
// load starts): eleven slots loaded in turn under their windows' transforms, invalid and unloaded
// slots ignored, a second show waiting for the first (a third replacing it), the same model not
// loaded again, hiding and restoring, moves and swaps renaming, the reset, and the speed parking
// and releasing give an animator under the model; a slot's tints on its own copy of the material
// its model shares with the battle's and the world's models.
#include "game/world/stages/ModelSlotMgr.h"

#include "engine/gfx/materials/Material.h"
#include "engine/gfx/shaders/Shader.h"
#include "engine/scripting/ScriptingWrappers.h"
#include "engine/scripting/api/animation/Animator.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/graphics/Material.h"
#include "engine/scripting/api/graphics/Renderer.h"
#include "engine/scripting/api/graphics/Shader.h"
#include "game/framework/CoroutineMgr.h"
#include "game/world/scene/ModelDesc.h"
#include "game/world/scene/ModelHost.h"
#include "game/world/stages/ModelSlot.h"
#include "game/world/stages/ModelSlotRequest.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/InternalCallTable.h"
#include "platform/runtime/MetadataFlags.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Delegate.h"
#include "tests/engine/gfx/shaders/ShaderAssetTestSupport.h"
#include "tests/game/framework/scene/SceneTestHost.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using NuvraEngine::Vector3;

std::vector<int>& SlotLoads()
{
    static std::vector<int> s_Loads;
    return s_Loads;
}

std::string ModelName(int id)
{
    return "Model" + std::to_string(id);
}

// The material every loaded model's renderer shares (as the models of one id share their asset's);
// null: the models have no renderer.
NuvraEngine::Material* g_SharedMaterial = nullptr;

class SlotModelLoad final : public System::Object, public System::Collections::IEnumerator
{
public:
    SlotModelLoad() {}
    explicit SlotModelLoad(ModelHost* owner) : host(owner) {}

    bool MoveNext() override
    {
        if (++frames < 2)
            return true;
        NuvraEngine::Transform* old = host->get_CachedTransform()->Find(System::String::NewUtf8("Model"));
        if (NuvraEngine::Object::op_Implicit(old))
            NuvraEngine::Object::DestroyImmediate(old->get_gameObject());
        auto* model = Runtime::New<NuvraEngine::GameObject>(System::String::NewUtf8("Model"));
        model->get_transform()->SetParent(host->get_CachedTransform(), false);
        auto* marker = Runtime::New<NuvraEngine::GameObject>(SceneText(ModelName(host->GetDescription()->modelId).c_str()));
        marker->get_transform()->SetParent(model->get_transform(), false);
        if (g_SharedMaterial != nullptr)
            marker->AddComponent<NuvraEngine::SkinnedMeshRenderer>()->set_sharedMaterial(g_SharedMaterial);
        return false;
    }
    System::Object* get_Current() override { return nullptr; }

    static void RegisterClass(Runtime::ClassBuilder<SlotModelLoad>& builder)
    {
        builder.Field("host", &SlotModelLoad::host);
        builder.Implements<System::Collections::IEnumerator>();
        builder.Method<&SlotModelLoad::MoveNext>("MoveNext", Runtime::kMethodPublic | Runtime::kMethodVirtual);
    }

private:
    ModelHost* host = nullptr;
    int32_t frames = 0;
};

System::Collections::IEnumerator* LoadSlotModel(ModelHost* host, bool, int32_t)
{
    SlotLoads().push_back(host->GetDescription()->modelId);
    return Runtime::New<SlotModelLoad>(host);
}

NuvraEngine::GameObject* SlotModelOf(ModelHost* host)
{
    NuvraEngine::Transform* child = host->get_CachedTransform()->Find(System::String::NewUtf8("Model"));
    return NuvraEngine::Object::op_Implicit(child) ? child->get_gameObject() : nullptr;
}

// The model id a slot shows (-1 without a model).
int ShownModel(int32_t slot)
{
    ModelSlot* target = ModelSlotMgr::GetSlot(slot);
    NuvraEngine::GameObject* object = target->get_Object();
    if (!NuvraEngine::Object::op_Implicit(object))
        return -1;
    NuvraEngine::Transform* model = object->get_transform()->Find(System::String::NewUtf8("Model"));
    if (!NuvraEngine::Object::op_Implicit(model) || model->get_childCount() == 0)
        return -1;
    return std::stoi(Utf8Name(model->GetChild(0)).substr(5));
}

std::vector<std::string>& Shown()
{
    static std::vector<std::string> s_Shown;
    return s_Shown;
}

// The host answers the animator's speed from its recording calls but has no initialised query: the
// test's animator has no controller, so it never is.
bool NeverInitialized(NuvraEngine::Animator*) { return false; }

void HearShown(int32_t slot, NuvraEngine::GameObject* object)
{
    Shown().push_back(std::to_string(slot) + ":" + Utf8Name(object));
}

class ModelSlotMgrTest : public SceneTest
{
protected:
    ModelSlotMgrTest()
    {
        static const bool registered = [] {
            RegisterModelSlotClasses(Runtime::MetadataRegistry::OpenImage("NuvraGameScript.dll"));
            Runtime::RegisterClass<SlotModelLoad, System::Object>(Runtime::MetadataRegistry::CreateImage("SlotTests.dll"),
                                                                  "Tests", "SlotModelLoad");
            Runtime::InternalCallTable::Add("NuvraEngine.Animator::get_isInitialized",
                                            reinterpret_cast<const void*>(&NeverInitialized));
            return true;
        }();
        (void)registered;
        m_Previous = ModelHost::GetLoading();
        static const ModelHost::Loading loading{&LoadSlotModel, &SlotModelOf};
        ModelHost::SetLoading(&loading);
        SlotLoads().clear();
        Shown().clear();
        ModelSlotMgr::ResetStatics();
        for (int i = 0; i < 3; ++i)
            m_Windows.push_back(NewObject(("Window" + std::to_string(i)).c_str())->get_transform());
    }
    ~ModelSlotMgrTest() override
    {
        ModelHost::SetLoading(&m_Previous);
        DestroyTestObjects();
        ModelSlotMgr::ResetStatics();
    }

    void Show(int32_t slot, int id, int window = 0, bool show = true)
    {
        auto* callback = static_cast<ModelSlotCallback*>(
            System::Delegate::Of<&HearShown>(Runtime::ClassOf<ModelSlotCallback>(), nullptr));
        CoroutineMgr::StartRoutine(
            ModelSlotMgr::ShowInSlot(slot, m_Windows[size_t(window)], Runtime::New<ModelDesc>(uint16_t(id)), callback, show));
    }
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
            Frame();
    }

    // The loading installed before (the character models' one), put back at the end.
    ModelHost::Loading m_Previous{};
    std::vector<NuvraEngine::Transform*> m_Windows;
};
} // namespace

TEST_F(ModelSlotMgrTest, ElevenSlotsLoadInTurnUnderTheirWindows)
{
    for (int32_t slot = 0; slot < ModelSlotMgr::SlotCount; ++slot)
    {
        Show(slot, 100 + slot, slot % 3, slot != 4);
        Frames(10);
        ModelSlot* target = ModelSlotMgr::GetSlot(slot);
        SCOPED_TRACE(slot);
        ASSERT_TRUE(target->get_Loaded());
        EXPECT_FALSE(target->get_Loading());
        EXPECT_EQ(ShownModel(slot), 100 + slot);
        EXPECT_EQ(Utf8Name(target->get_Object()), "ModelSlot" + std::to_string(slot));
        EXPECT_EQ(target->get_Object()->get_layer(), 5);
        EXPECT_EQ(target->get_Object()->get_transform()->get_parent(), m_Windows[size_t(slot % 3)]);
        EXPECT_EQ(target->get_Object()->get_activeSelf(), slot != 4) << "shown as asked";
    }
    ASSERT_EQ(Shown().size(), 11u);
    EXPECT_EQ(Shown()[10], "10:ModelSlot10");
    EXPECT_EQ(ModelSlotMgr::GetSlot(11), nullptr);

    // Hidden and restored.
    ModelSlotMgr::HideAllSlots();
    ModelSlot* first = ModelSlotMgr::GetSlot(0);
    EXPECT_TRUE(first->get_Parked());
    EXPECT_FALSE(first->get_Object()->get_activeSelf());
    EXPECT_EQ(first->get_Object()->get_transform()->get_parent(), ModelSlotMgr::Instance()->get_CachedTransform());
    ModelSlotMgr::RestoreSlot(0);
    EXPECT_FALSE(first->get_Parked());
    EXPECT_TRUE(first->get_Object()->get_activeSelf());
    EXPECT_EQ(first->get_Object()->get_transform()->get_parent(), m_Windows[0]);

    // After the reset no slot is loaded.
    ModelSlotMgr::ResetAllSlots();
    for (int32_t slot = 0; slot < ModelSlotMgr::SlotCount; ++slot)
        EXPECT_FALSE(ModelSlotMgr::GetSlot(slot)->get_Loaded());
}

TEST_F(ModelSlotMgrTest, InvalidAndUnloadedSlotsAreIgnored)
{
    for (int32_t slot : {-1, 11})
    {
        ModelSlotMgr::SetSlotPosition(slot, 1, 2, 3);
        ModelSlotMgr::SetSlotEuler(slot, 1, 2, 3);
        ModelSlotMgr::HideSlot(slot);
        ModelSlotMgr::RestoreSlot(slot);
        ModelSlotMgr::MoveSlot(slot, 0);
        ModelSlotMgr::SwapSlots(0, slot);
        Show(slot, 5);
    }
    Frames(10);
    EXPECT_TRUE(SlotLoads().empty());
    EXPECT_TRUE(Shown().empty());
    // A slot never loaded: no object to place.
    ModelSlotMgr::SetSlotPosition(3, 1, 2, 3);
    EXPECT_EQ(ModelSlotMgr::GetSlot(3)->get_Object(), nullptr);

    Show(2, 7);
    Frames(10);
    ModelSlotMgr::SetSlotPosition(2, 1, 2, 3);
    EXPECT_EQ(ModelSlotMgr::GetSlot(2)->get_Object()->get_transform()->get_localPosition(), (Vector3{1, 2, 3}));
}

TEST_F(ModelSlotMgrTest, ASecondShowWaitsForTheFirstAndAThirdReplacesIt)
{
    Show(1, 10);
    Frames(1);
    Show(1, 20);
    Show(1, 30);
    ModelSlotRequest* request = ModelSlotMgr::GetRequest(1);
    ASSERT_TRUE(request->pending);
    EXPECT_EQ(request->description->modelId, 30);
    Frames(20);
    EXPECT_EQ(SlotLoads(), (std::vector<int>{10, 30}));
    EXPECT_EQ(ShownModel(1), 30);
    EXPECT_FALSE(request->pending);
    EXPECT_TRUE(ModelSlotMgr::GetSlot(1)->get_Loaded());

    // The model the slot holds is not loaded again.
    Show(1, 30);
    Frames(10);
    EXPECT_EQ(SlotLoads(), (std::vector<int>{10, 30}));
    EXPECT_EQ(Shown().back(), "1:ModelSlot1");
}

TEST_F(ModelSlotMgrTest, MovesAndSwapsRenameTheObjectsThatLand)
{
    Show(0, 1);
    Show(1, 2);
    Frames(10);
    ModelSlotMgr::MoveSlot(0, 0);
    EXPECT_EQ(ShownModel(0), 1);
    ModelSlotMgr::SwapSlots(0, 1);
    EXPECT_EQ(ShownModel(0), 2);
    EXPECT_EQ(Utf8Name(ModelSlotMgr::GetSlot(0)->get_Object()), "ModelSlot0");
    EXPECT_EQ(Utf8Name(ModelSlotMgr::GetSlot(1)->get_Object()), "ModelSlot1");
    // A move to an empty slot: the moved object takes its name, the empty slot lands at 0.
    ModelSlotMgr::MoveSlot(0, 5);
    EXPECT_EQ(ShownModel(5), 2);
    EXPECT_EQ(Utf8Name(ModelSlotMgr::GetSlot(5)->get_Object()), "ModelSlot5");
    EXPECT_FALSE(ModelSlotMgr::GetSlot(0)->get_Loaded());
}

TEST_F(ModelSlotMgrTest, ParkedAndReleasedSlotsSlowAndRestoreTheModelsAnimator)
{
    ModelSlot* slot = ModelSlotMgr::GetSlot(0);
    // Slot 0 loaded with a model whose child carries an animator.
    auto showAnimated = [&]() -> NuvraEngine::Animator* {
        Show(0, 1);
        Frames(10);
        NuvraEngine::Transform* model = slot->get_Object()->get_transform()->Find(System::String::NewUtf8("Model"));
        if (model == nullptr)
            return nullptr;
        NuvraEngine::GameObject* body = NewObject("Body");
        body->get_transform()->SetParent(model, false);
        return body->AddComponent<NuvraEngine::Animator>();
    };

    NuvraEngine::Animator* animator = showAnimated();
    ASSERT_NE(animator, nullptr);
    ModelSlotMgr::HideSlot(0);
    EXPECT_FLOAT_EQ(animator->get_speed(), 0.5f);
    // Released while parked (its object already inactive): back at full speed for the next show.
    ModelSlotMgr::ResetAllSlots();
    EXPECT_FLOAT_EQ(animator->get_speed(), 1.0f);

    // Released while shown.
    animator = showAnimated();
    ASSERT_NE(animator, nullptr);
    ASSERT_TRUE(slot->get_Object()->get_activeSelf());
    animator->set_speed(0.25f);
    ModelSlotMgr::ResetAllSlots();
    EXPECT_FALSE(slot->get_Object()->get_activeSelf());
    EXPECT_FLOAT_EQ(animator->get_speed(), 1.0f);
}

// The models' renderers share one material of a shader with the slot's colour properties.
class ModelSlotMaterialTest : public ModelSlotMgrTest
{
protected:
    ModelSlotMaterialTest()
    {
        using namespace ShaderAssetTest;
        RefreshClassTables();
        m_Error = MakeShader(ShaderText("Hidden/InternalErrorShader", "SubShader { " + PassText() + " }"));
        ::Shader::SetDefault(m_Error);
        m_Shader = MakeShader(ShaderText("Test/SlotModel", "Properties { _Color (\"Colour\", Color) = (1, 1, 1, 1) "
                                                           "_RimColor (\"Rim\", Color) = (0, 0, 0, 1) "
                                                           "_RimPower (\"Rim power\", Float) = 2 }\nSubShader { " +
                                                               PassText() + " }"));
        m_Shared = Nuvra::Material::CreateMaterial(m_Shader, 0);
        g_SharedMaterial = reinterpret_cast<NuvraEngine::Material*>(Scripting::WrapperForObject(m_Shared));
    }
    ~ModelSlotMaterialTest() override
    {
        ModelSlotMgr::ResetAllSlots();
        DestroyTestObjects();
        g_SharedMaterial = nullptr;
        DestroySingleObject(m_Shared);
        DestroySingleObject(m_Shader);
        ::Shader::UnloadDefaultRuntimeShader();
        DestroySingleObject(m_Error);
        ::Shader::SetDefault(nullptr);
    }
    static ::Shader* MakeShader(const std::string& text)
    {
        auto* shader = static_cast<::Shader*>(Nuvra::Object::Produce(::Shader::kClassID, 0, kMemShader, kCreateObjectDefault));
        shader->SetScript(EngineString(text.data(), text.size()));
        return shader;
    }
    static int32_t Id(const char* name) { return NuvraEngine::Shader::PropertyToID(SceneText(name)); }

    ScopedShaderTestDevice m_Device;
    ::Shader* m_Error = nullptr;
    ::Shader* m_Shader = nullptr;
    Nuvra::Material* m_Shared = nullptr;
};

// A window's tint, its rim, the parking grey and the release's grey go to the slot's own copy;
// the material the other models of the id share keeps its colours (the hero stayed grey in the
// world after a window had parked his copy).
TEST_F(ModelSlotMaterialTest, ASlotsTintsStayOnItsOwnCopyOfTheSharedMaterial)
{
    const NuvraEngine::Color white{1, 1, 1, 1};
    const NuvraEngine::Color red{1, 0, 0, 1};
    const NuvraEngine::Color grey{189 / 255.0f, 189 / 255.0f, 189 / 255.0f, 1};
    Show(0, 1);
    Show(1, 2);
    Frames(10);
    ModelSlot* slot = ModelSlotMgr::GetSlot(0);
    ASSERT_TRUE(slot->get_Loaded());
    NuvraEngine::Material* copy = slot->get_Material();
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, g_SharedMaterial);
    EXPECT_NE(copy, ModelSlotMgr::GetSlot(1)->get_Material()) << "each slot its own";

    ModelSlotMgr::SetSlotColor(0, red);
    ModelSlotMgr::SetSlotRim(0, NuvraEngine::Color{0, 0, 1, 1});
    EXPECT_EQ(copy->GetColor(Id("_Color")), red);
    EXPECT_FLOAT_EQ(copy->GetFloat(Id("_RimPower")), 4.0f);
    ModelSlotMgr::HideSlot(0);
    EXPECT_EQ(copy->GetColor(Id("_Color")), grey);
    ModelSlotMgr::ResetAllSlots();
    EXPECT_EQ(ModelSlotMgr::GetSlot(1)->get_Material()->GetColor(Id("_Color")), grey);

    EXPECT_EQ(g_SharedMaterial->GetColor(Id("_Color")), white);
    EXPECT_FLOAT_EQ(g_SharedMaterial->GetFloat(Id("_RimPower")), 2.0f);
}
