// The avatar atlas's rectangle bin packer over arbitrary sizes: the first two bytes give the bin
// (1 to 256 pixels a side each), the third the rotation flag (bit 0), whether the sizes go in
// one InsertAll (bit 1) and the placement rule (the rest, 0 to 63: most of them refused); then
// pairs of signed bytes are the sizes, negative and zero ones included. After the placements
// every placed rectangle must lie in the bin, no two may overlap, no free rectangle may lie
// inside another and the occupancy must stay within 0 to 1; a breach traps.
// An input whose first byte is kCombinerMark goes through the skinned mesh combiner instead: a
// part count (1 to 4), then per part a vertex count (1 to 64), a bone-list length and a
// bind-pose count (0 to 8 each), a signed target submesh, four signed bone indices and a weight
// byte per vertex, a triangle count and its indices (raw bytes, out-of-range ones included), and
// a last byte choosing a root to remap onto. A combined mesh must hold only the parts that fit
// (at most 65535 vertices), bone indices inside its bone list and one bind pose per bone; a breach
// traps, as does any read past an array (the address sanitizer).
#include "engine/core/Allocator/MemoryManager.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/EditorExtension.h"
#include "engine/core/Threads/Thread.h"
#include "engine/core/Utilities/RuntimeStatic.h"
#include "engine/gfx/GfxClassRegistration.h"
#include "engine/gfx/shaders/BuiltinShaderParamNames.h"
#include "engine/scripting/MonoBehaviour.h"
#include "engine/scripting/ScriptingBridge.h"
#include "engine/scripting/ScriptingClassRegistration.h"
#include "engine/scripting/ScriptingManager.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/MonoBehaviour.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/graphics/Canvas.h"
#include "engine/scripting/api/math/Quaternion.h"
#include "engine/scripting/bindings/CoreBindings.h"
#include "engine/ui/canvas/CanvasClassRegistration.h"
#include "game/lib/misc/avatar/MaxRectsPacker.h"
#include "game/lib/misc/avatar/SkinnedMeshCombiner.h"
#include "platform/runtime/GCHandle.h"
#include "platform/runtime/ManagedRuntime.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/ClassLibrary.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/Exception.h"
#include "platform/runtime/System/String.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace
{
constexpr uint8_t kCombinerMark = 0xC0;

bool Initialize()
{
    if (!Runtime::ManagedRuntime::Initialize("Avatar Fuzz Domain"))
        return false;
    RecordMainThreadID();
    GetMemoryManager().ThreadInitialize(0);
    InstallBuiltinShaderNameTables();
    InitializeRuntimeStatics();
    System::RegisterClassLibrary();
    if (FindClassByID(Nuvra::EditorExtension::kClassID) == nullptr)
        RegisterCoreClassCallbacks();
    RegisterScriptingClassCallbacks();
    RegisterGfxClassCallbacks();
    InitializeClassRegistry();
    CallClassInitializationHooks();
    RegisterScriptingBridgeClasses();
    RegisterNuvraEngineCoreClasses();
    RegisterCoreInternalCalls();
    InstallScriptBehaviourHooks();
    RegisterNuvraEngineCanvasClasses();
    RegisterCanvasInternalCalls();
    static ScriptingManager manager;
    SetScriptingManager(&manager);
    manager.FillCommonTable();
    manager.RebuildClassTables();
    RegisterAvatarMiscClasses();
    return true;
}

// Reads bytes in order; zeros once the input is used up.
struct Reader
{
    const uint8_t* data;
    size_t size;
    size_t at = 0;
    uint8_t Next() { return at < size ? data[at++] : 0; }
};

void FuzzCombiner(Reader in)
{
    using NuvraEngine::Transform;
    static std::vector<Transform*> s_Bones;
    static Transform* s_Root = nullptr;
    if (s_Root == nullptr)
    {
        // The skeleton lives for the whole run; its wrappers are held by handles as well (a static
        // vector is native memory, which the collector does not scan).
        s_Root = Runtime::New<NuvraEngine::GameObject>(System::String::NewUtf8("Avatar"))->get_transform();
        Runtime::GCHandle::New(s_Root);
        Transform* parent = s_Root;
        for (int b = 0; b < 8; ++b)
        {
            auto* bone = Runtime::New<NuvraEngine::GameObject>(System::String::NewUtf8(b % 2 ? "Arm" : "Leg"));
            bone->get_transform()->SetParent(parent, false);
            parent = b % 3 == 0 ? parent : bone->get_transform();
            s_Bones.push_back(bone->get_transform());
            Runtime::GCHandle::New(s_Bones.back());
        }
    }
    const int32_t parts = 1 + in.Next() % 4;
    auto* instances = System::ArrayOf<MeshCombineInstance>::New(parts);
    // The meshes made here, held where the collector sees them.
    auto* meshes = System::ArrayOf<NuvraEngine::Mesh*>::New(parts + 1);
    int32_t fitting = 0;
    for (int32_t p = 0; p < parts; ++p)
    {
        const int32_t vertices = 1 + in.Next() % 64;
        const int32_t boneCount = in.Next() % 9;
        const int32_t poseCount = in.Next() % 9;
        const int32_t target = static_cast<int8_t>(in.Next());
        auto* positions = System::ArrayOf<NuvraEngine::Vector3>::New(vertices);
        auto* weights = System::ArrayOf<NuvraEngine::BoneWeight>::New(vertices);
        bool fits = true;
        for (int32_t v = 0; v < vertices; ++v)
        {
            positions->At(v) = NuvraEngine::Vector3{float(v), float(p), 0};
            NuvraEngine::BoneWeight& w = weights->At(v);
            w.boneIndex0 = static_cast<int8_t>(in.Next());
            w.boneIndex1 = static_cast<int8_t>(in.Next());
            w.boneIndex2 = static_cast<int8_t>(in.Next());
            w.boneIndex3 = static_cast<int8_t>(in.Next());
            w.weight0 = float(in.Next()) / 255.0f;
            for (int32_t index : {w.boneIndex0, w.boneIndex1, w.boneIndex2, w.boneIndex3})
                fits = fits && index >= 0 && index < boneCount && index < poseCount;
        }
        auto* poses = System::ArrayOf<NuvraEngine::Matrix4x4>::New(poseCount);
        for (int32_t k = 0; k < poseCount; ++k)
            poses->At(k) = NuvraEngine::Matrix4x4::identity();
        const int32_t triangleCount = 3 * (in.Next() % 8);
        auto* triangles = System::ArrayOf<int32_t>::New(triangleCount);
        for (int32_t t = 0; t < triangleCount; ++t)
            triangles->At(t) = in.Next();
        NuvraEngine::Mesh* mesh = NuvraEngine::Mesh::New();
        meshes->At(p) = mesh;
        mesh->set_vertices(positions);
        mesh->set_boneWeights(weights);
        mesh->set_bindposes(poses);
        mesh->SetTriangles(triangles, 0);
        auto* bones = System::ArrayOf<Transform*>::New(boneCount);
        for (int32_t k = 0; k < boneCount; ++k)
            bones->At(k) = s_Bones[size_t(k)];
        MeshCombineInstance instance;
        instance.mesh = mesh;
        instance.bones = bones;
        instance.targetSubMesh = target;
        instances->At(p) = instance;
        fitting += fits ? vertices : 0;
    }
    Transform* root = (in.Next() & 1) != 0 ? s_Root : nullptr;

    const CombinedSkinnedMesh combined = SkinnedMeshCombiner::Combine(instances, root);
    if (combined.mesh != nullptr)
    {
        NuvraEngine::Mesh* mesh = combined.mesh;
        meshes->At(parts) = mesh;
        if (mesh->get_vertexCount() != fitting || fitting > SkinnedMeshCombiner::kMaxVertices)
            __builtin_trap();
        const int32_t boneTotal = combined.bones->GetLength();
        if (mesh->get_bindposes()->GetLength() != boneTotal)
            __builtin_trap();
        System::ArrayOf<NuvraEngine::BoneWeight>* merged = mesh->get_boneWeights();
        for (int32_t v = 0; v < merged->GetLength(); ++v)
        {
            const NuvraEngine::BoneWeight& w = merged->At(v);
            for (int32_t index : {w.boneIndex0, w.boneIndex1, w.boneIndex2, w.boneIndex3})
                if (index < 0 || index >= boneTotal)
                    __builtin_trap();
        }
    }
    for (int32_t i = 0; i <= parts; ++i)
        if (meshes->At(i) != nullptr)
            NuvraEngine::Object::DestroyImmediate(meshes->At(i));
}

bool Overlap(const NuvraEngine::Rect& a, const NuvraEngine::Rect& b)
{
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool initialized = Initialize();
    if (!initialized || size < 3 || size > 4096)
        return 0;
    if (data[0] == kCombinerMark)
    {
        FuzzCombiner(Reader{data + 1, size - 1});
        return 0;
    }
    const int32_t width = 1 + data[0];
    const int32_t height = 1 + data[1];
    const bool rotation = (data[2] & 1) != 0;
    const bool all = (data[2] & 2) != 0;
    const auto method = static_cast<FreeRectChoice>(data[2] >> 2);
    auto* packer = Runtime::New<MaxRectsPacker>(width, height, rotation);
    auto* sizes = Runtime::New<MaxRectsPacker::RectList>();
    for (size_t i = 3; i + 1 < size; i += 2)
    {
        const float w = static_cast<float>(static_cast<int8_t>(data[i]));
        const float h = static_cast<float>(static_cast<int8_t>(data[i + 1]));
        if (all)
            sizes->Add(NuvraEngine::Rect{0, 0, w, h});
        else
            packer->Insert(static_cast<int32_t>(w), static_cast<int32_t>(h), method);
    }
    if (all)
        packer->InsertAll(sizes, Runtime::New<MaxRectsPacker::RectList>(), method);

    MaxRectsPacker::RectList* used = packer->GetUsedRectangles();
    for (int32_t i = 0; i < used->GetCount(); ++i)
    {
        const NuvraEngine::Rect a = used->Get(i);
        if (a.width < 1 || a.height < 1 || a.x < 0 || a.y < 0 || a.x + a.width > width || a.y + a.height > height)
            __builtin_trap();
        for (int32_t j = i + 1; j < used->GetCount(); ++j)
            if (Overlap(a, used->Get(j)))
                __builtin_trap();
    }
    MaxRectsPacker::RectList* free = packer->GetFreeRectangles();
    for (int32_t i = 0; i < free->GetCount(); ++i)
        for (int32_t j = 0; j < free->GetCount(); ++j)
            if (i != j && MaxRectsPacker::IsContainedIn(free->Get(i), free->Get(j)))
                __builtin_trap();
    const float occupancy = packer->Occupancy();
    if (!(occupancy >= 0.0f && occupancy <= 1.0f))
        __builtin_trap();
    return 0;
}
