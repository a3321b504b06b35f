// MaterialCache: the eight shared materials that scene objects are built from, preloaded by name
// and handed out by MaterialKind. A kind's name is both its asset path and its key. LoadAll
// returns a MaterialPreload routine (the caller starts it through the routine manager) that
// loads the names one after another, skipping those already stored; a load that finds no live
// asset leaves its kind unloaded (Get answers null) and is not retried by that run. Materials
// only grows: the first material stored under a name stays, so several preloads may run at
// once. Callers copy the material before changing it. Plain singleton; main thread.
// Block 4 of the game's features.
#pragma once

#include "game/framework/Singleton.h"
#include "platform/runtime/System/Collections/IEnumerator.h"
#include "platform/runtime/System/IDisposable.h"

#include <cstdint>

namespace NuvraEngine
{
class Material;
}
namespace System
{
class String;
template <class T>
class ArrayOf;
namespace Collections::Generic
{
template <class K, class V>
class Dictionary;
}
} // namespace System

class ObjectHolder;

// The eight materials; each member's name is its asset path (MaterialCache::GetName).
enum class MaterialKind : int32_t
{
    ModelDefault,
    ModelOutline,
    ModelGray,
    ModelFlash,
    ModelDissolve,
    ModelShadow,
    EffectAdditive,
    EffectBlend,
};

class MaterialCache final : public Singleton<MaterialCache>
{
public:
    static constexpr int32_t kKindCount = 8;

    MaterialCache();

    // A new, unstarted preload of this cache.
    System::Collections::IEnumerator* LoadAll();
    // The material of the kind; null while it is not loaded.
    NuvraEngine::Material* Get(MaterialKind kind) const;
    int32_t GetLoadedCount() const;
    // The fixed asset path of a kind (the member's name); null outside the enumeration.
    static const char* GetName(MaterialKind kind);

    System::ArrayOf<System::String*>* GetMaterialNames() const { return materialNames; }
    System::Collections::Generic::Dictionary<System::String*, NuvraEngine::Material*>* GetMaterials() const
    {
        return materials;
    }

    static void RegisterClass(Runtime::ClassBuilder<MaterialCache>& builder);

private:
    System::ArrayOf<System::String*>* materialNames = nullptr;
    System::Collections::Generic::Dictionary<System::String*, NuvraEngine::Material*>* materials = nullptr;
};

// The preload routine: state -1 finished, 0 not started, 1 waiting for a load. Each step stores
// the load that finished (a live asset under a name not yet stored; an asset of another type is
// stored as null), skips the names already stored and starts the next load, yielding its wait.
// Dispose ends it; Reset is not supported.
class MaterialPreload final : public System::Object,
                              public System::Collections::IEnumerator,
                              public System::IDisposable
{
public:
    MaterialPreload() {}
    explicit MaterialPreload(MaterialCache* owner) : cache(owner) {}

    bool MoveNext() override;
    System::Object* get_Current() override { return current; }
    void Dispose() override { state = -1; }
    int32_t GetState() const { return state; }
    int32_t GetIndex() const { return index; }

    static void RegisterClass(Runtime::ClassBuilder<MaterialPreload>& builder);

private:
    int32_t state = 0;
    int32_t index = 0;
    ObjectHolder* holder = nullptr;
    System::Object* current = nullptr;
    MaterialCache* cache = nullptr;
};

// Registers the material cache's classes; later calls do nothing.
void RegisterMaterialCacheClasses();
