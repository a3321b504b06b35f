// The internal calls of NuvraEngine.Renderer over the engine's renderers. `material` reads the
// renderer's own instance of slot 0 (made on first use); `material` and `sharedMaterial` setters
// give the renderer at least one slot and set the first, copying nothing. The bounds are those of
// the first renderer on the game object (the zero box when its extents are all zero); the shadow
// setters store their bytes without notifying anyone. A null or destroyed receiver raises the
// null-reference error before anything changes.
#include "engine/core/Geometry/AABB.h"
#include "engine/core/Objects/GameObject.h"
#include "engine/core/Objects/PPtr.h"
#include "engine/gfx/materials/Material.h"
#include "engine/gfx/renderers/Renderer.h"
#include "engine/scripting/api/graphics/Material.h"
#include "engine/scripting/api/graphics/Renderer.h"
#include "engine/scripting/api/math/Matrix4x4.h"
#include "engine/scripting/bindings/internal/BindingSupport.h"

#include <algorithm>
#include <cstring>

namespace Scripting::Bindings
{
namespace
{
using ApiRenderer = NuvraEngine::Renderer;

::Renderer& RendererOf(ApiRenderer* self)
{
    // Hands back a reference, so the calls below use the engine object without a null test of
    // their own. Every receiver in this group is resolved here before any result is written.
    return NativeOrRaise<::Renderer>(self);
}

// Index 0 stands for "in no static batch"; any other index makes the answer true.
int32_t RendererIsPartOfStaticBatch(ApiRenderer* self)
{
    return AsBoolean(RendererOf(self).GetStaticBatchIndex() != 0);
}

void RendererGetLocalToWorld(ApiRenderer* self, NuvraEngine::Matrix4x4* result)
{
    // The matrix is held in a local so that the pointer from GetPtr stays valid for the copy
    // below.
    const Matrix4x4f matrix = RendererOf(self).GetLocalToWorldMatrix();
    // A raw byte copy sized by the script's type: both matrix types must keep the same element
    // order and float layout, since nothing converts between them. Changing one type means
    // changing the other.
    std::memcpy(result, matrix.GetPtr(), sizeof(NuvraEngine::Matrix4x4));
}

int32_t RendererGetEnabled(ApiRenderer* self)
{
    return AsBoolean(RendererOf(self).GetEnabled());
}

void RendererSetEnabled(ApiRenderer* self, int32_t enabled)
{
    // Booleans cross the script boundary as 32-bit integers, and any value other than 0 counts as
    // true.
    RendererOf(self).SetEnabled(enabled != 0);
}

void RendererSetShadowCastingMode(ApiRenderer* self, NuvraEngine::Rendering::ShadowCastingMode mode)
{
    RendererOf(self).SetShadowCastingMode(static_cast<uint8_t>(mode));
}

void RendererSetReceiveShadows(ApiRenderer* self, int32_t receive)
{
    RendererOf(self).SetReceiveShadows(receive != 0);
}

// Reading through this call can create a material, unlike the shared getter below, which only
// looks up what slot 0 refers to.
NuvraEngine::Material* RendererGetMaterial(ApiRenderer* self)
{
    return WrapperAs<NuvraEngine::Material>(RendererOf(self).GetMaterialInstance(0, false));
}

// Both setters: at least one slot, then slot 0; no copy.
void RendererSetFirstMaterial(ApiRenderer* self, NuvraEngine::Material* material)
{
    ::Renderer& renderer = RendererOf(self);
    // Grows an empty renderer to one slot and leaves a larger one as it is: a count of 0 becomes
    // 1, a count of 3 stays 3. Without it, slot 0 might not exist when it is set below. The int
    // conversion gives std::max two arguments of one type.
    renderer.SetMaterialCount(std::max(1, int(renderer.GetMaterialCount())));
    const Nuvra::Material* native = NativeOrNull<Nuvra::Material>(material);
    // The instance ID comes first and the slot second. A null or destroyed material is stored as
    // ID 0, so it empties the slot instead of raising an error.
    renderer.SetMaterial(native != nullptr ? native->GetInstanceID() : 0, 0);
}

NuvraEngine::Material* RendererGetSharedMaterial(ApiRenderer* self)
{
    ::Renderer& renderer = RendererOf(self);
    // Slot 0 may be read only when there is one; a renderer without slots answers null.
    if (renderer.GetMaterialCount() == 0)
        return nullptr;
    // The slot holds an instance ID, which PPtr resolves to the engine object before its wrapper
    // is fetched.
    return WrapperAs<NuvraEngine::Material>(PPtr<Nuvra::Material>(renderer.GetMaterial(0)).Get());
}

void RendererGetBounds(ApiRenderer* self, NuvraEngine::Bounds* result)
{
    ::Renderer& receiver = RendererOf(self);
    ::Renderer* first = &receiver;
    // The receiver itself stays the source when it has no game object or the query finds no
    // renderer.
    if (const Nuvra::GameObject* gameObject = receiver.GetGameObjectPtr())
        if (::Renderer* found = gameObject->QueryComponent<::Renderer>())
            first = found;
    AABB bounds;
    first->GetWorldAABB(bounds);
    // All three extents must be zero for the reset, and the reset drops the centre too. A flat box
    // with extents (2, 0, 2) is kept as it is.
    if (bounds.m_Extent.x == 0.0f && bounds.m_Extent.y == 0.0f && bounds.m_Extent.z == 0.0f)
        bounds = AABB();
    // Centre and extents are copied unscaled; the extents are half sizes on both sides.
    result->center = NuvraEngine::Vector3{bounds.m_Center.x, bounds.m_Center.y, bounds.m_Center.z};
    result->extents = NuvraEngine::Vector3{bounds.m_Extent.x, bounds.m_Extent.y, bounds.m_Extent.z};
}

int32_t RendererGetSortingLayerID(ApiRenderer* self)
{
    return RendererOf(self).GetSortingLayerID();
}

int32_t RendererGetSortingOrder(ApiRenderer* self)
{
    return RendererOf(self).GetSortingOrder();
}

void RendererSetSortingOrder(ApiRenderer* self, int32_t order)
{
    // The order is narrowed to 16 bits, so values from -32768 to 32767 arrive unchanged.
    RendererOf(self).SetSortingOrder(static_cast<int16_t>(order));
}
} // namespace

void RegisterRendererInternalCalls()
{
    // Each name is the key for a script method, and the cast discards the function's signature.
    // The compiler therefore can't notice a mismatch: a changed parameter or return type must be
    // changed on the script side as well. Both material setters share one function.
    static const InternalCallEntry entries[] = {
        {"NuvraEngine.Renderer::get_isPartOfStaticBatch", reinterpret_cast<const void*>(&RendererIsPartOfStaticBatch)},
        {"NuvraEngine.Renderer::INTERNAL_get_localToWorldMatrix",
         reinterpret_cast<const void*>(&RendererGetLocalToWorld)},
        {"NuvraEngine.Renderer::get_enabled", reinterpret_cast<const void*>(&RendererGetEnabled)},
        {"NuvraEngine.Renderer::set_enabled", reinterpret_cast<const void*>(&RendererSetEnabled)},
        {"NuvraEngine.Renderer::set_shadowCastingMode", reinterpret_cast<const void*>(&RendererSetShadowCastingMode)},
        {"NuvraEngine.Renderer::set_receiveShadows", reinterpret_cast<const void*>(&RendererSetReceiveShadows)},
        {"NuvraEngine.Renderer::get_material", reinterpret_cast<const void*>(&RendererGetMaterial)},
        {"NuvraEngine.Renderer::set_material", reinterpret_cast<const void*>(&RendererSetFirstMaterial)},
        {"NuvraEngine.Renderer::get_sharedMaterial", reinterpret_cast<const void*>(&RendererGetSharedMaterial)},
        {"NuvraEngine.Renderer::set_sharedMaterial", reinterpret_cast<const void*>(&RendererSetFirstMaterial)},
        {"NuvraEngine.Renderer::INTERNAL_get_bounds", reinterpret_cast<const void*>(&RendererGetBounds)},
        {"NuvraEngine.Renderer::get_sortingLayerID", reinterpret_cast<const void*>(&RendererGetSortingLayerID)},
        {"NuvraEngine.Renderer::get_sortingOrder", reinterpret_cast<const void*>(&RendererGetSortingOrder)},
        {"NuvraEngine.Renderer::set_sortingOrder", reinterpret_cast<const void*>(&RendererSetSortingOrder)},
    };
    RegisterInternalCallEntries(entries);
}
} // namespace Scripting::Bindings
