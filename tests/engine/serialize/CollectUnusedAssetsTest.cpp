#include "engine/serialize/CollectUnusedAssets.h"

#include "engine/core/Objects/PPtr.h"
#include "engine/core/Objects/Transfer.h"
#include "tests/engine/core/Objects/GameObjectTestClasses.h"
#include "tests/engine/core/Objects/ObjectTestClasses.h"

#include <gtest/gtest.h>

#include <cstdlib>

using Nuvra::GameObject;
using Nuvra::Object;

namespace
{
// A scene component holding one reference.
class HolderComponent : public Nuvra::Component
{
public:
    static constexpr int32_t kClassID = 317;
    HolderComponent(MemLabel label, ObjectCreationMode mode) : Component(label, mode) {}
    int32_t GetClassID() const override { return kClassID; }
    void TransferFields(Transfer& transfer) override
    {
        Component::TransferFields(transfer);
        TransferPPtr(transfer, "m_Asset", "PPtr<Object>", asset);
        TransferPPtr(transfer, "m_Other", "PPtr<Object>", other);
    }
    int32_t asset = 0;
    int32_t other = 0;
};

void RegisterHolder()
{
    RegisterClass(HolderComponent::kClassID, Nuvra::Component::kClassID, "HolderComponent", sizeof(HolderComponent),
                  &ProduceObjectOfClass<HolderComponent>, false);
}

TestThing* MakeAsset()
{
    return static_cast<TestThing*>(Object::Produce(TestThing::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
}

int32_t g_ManagedHeld = 0;

// Exit code 0 when every object's fate is right, else a code naming the first wrong one.
[[noreturn]] void RunCollection()
{
    RegisterGameObjectTestClasses();
    RegisterClassCallback(HolderComponent::kClassID, &RegisterHolder, nullptr, nullptr, nullptr);
    InitializeClassRegistry();

    TestThing* unreferenced = MakeAsset();
    TestThing* protectedAsset = MakeAsset();
    protectedAsset->SetHideFlags(32);
    TestThing* usedByScene = MakeAsset();
    // A chain nothing reaches: both ends go.
    TestThing* chainHead = MakeAsset();
    TestThing* chainTail = MakeAsset();
    chainHead->m_Target = chainTail;
    // A chain the scene reaches through an asset: both stay.
    TestThing* viaAsset = MakeAsset();
    TestThing* viaAssetTarget = MakeAsset();
    viaAsset->m_Target = viaAssetTarget;
    TestThing* managed = MakeAsset();
    g_ManagedHeld = managed->GetInstanceID();

    GameObject* go = MakeGameObject("Scene");
    auto* holder = static_cast<HolderComponent*>(
        AddComponentWithClassID(*go, HolderComponent::kClassID, nullptr, nullptr, nullptr));
    holder->asset = usedByScene->GetInstanceID();
    holder->other = viaAsset->GetInstanceID();

    UnusedAssetScriptHooks hooks = {};
    hooks.scanManagedRoots = [](void (*mark)(int32_t)) { mark(g_ManagedHeld); };
    SetUnusedAssetScriptHooks(&hooks);

    const int32_t ids[] = {unreferenced->GetInstanceID(),   protectedAsset->GetInstanceID(),
                           usedByScene->GetInstanceID(),    chainHead->GetInstanceID(),
                           chainTail->GetInstanceID(),      viaAsset->GetInstanceID(),
                           viaAssetTarget->GetInstanceID(), managed->GetInstanceID(),
                           go->GetInstanceID()};
    const bool expectAlive[] = {false, true, true, false, false, true, true, true, true};
    CollectUnusedAssets();
    for (size_t k = 0; k < sizeof(ids) / sizeof(ids[0]); ++k)
        if ((Object::IDToPointer(ids[k]) != nullptr) != expectAlive[k])
            exit(int(10 + k));
    if (go->GetComponentCount() != 2)
        exit(30);
    SetUnusedAssetScriptHooks(nullptr);
    exit(0);
}

// In a child process: the collection sweeps every live object of the process.
TEST(CollectUnusedAssetsTest, UnreferencedAssetsGoReferencedAndProtectedOnesStay)
{
    EXPECT_EXIT(RunCollection(), testing::ExitedWithCode(0), "");
}
} // namespace
