/*
 * Gives the canvas renderer two stencil materials at each rebuild: one returned for drawing the
 * mask's graphic, the other set as the pop material. GetModifiedMaterial does this work, taking
 * the nesting depth from MaskHierarchy and both materials from StencilMaterialCache. The mask
 * holds the two cache entries until a later rebuild replaces them or OnDisable runs. OnEnable and
 * OnDisable mark the graphic's material dirty and tell the maskables below to recount their depth.
 */
#include "engine/ui/Mask.h"

#include "engine/scripting/api/core/Debug.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/events/EngineAttributes.h"
#include "engine/scripting/api/graphics/Canvas.h"
#include "engine/scripting/api/graphics/Material.h"
#include "engine/scripting/api/graphics/RectTransformUtility.h"
#include "engine/ui/MaskHierarchy.h"
#include "engine/ui/StencilMaterialCache.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/String.h"

namespace NuvraEngine::UI
{
namespace
{
// Depths 0 to 7 are usable: at depth 7 the bit is 1 << 7 = 128 and the write reference 128 | 127 =
// 255, the largest value eight stencil bits hold.
constexpr int32_t kMaxStencilDepth = 8;
} // namespace

RectTransform* Mask::get_cachedRectTransform()
{
    // Once found, the component is kept; while none is found, each call looks again.
    if (m_CachedRectTransform == nullptr)
        m_CachedRectTransform = GetComponent<RectTransform>();
    return m_CachedRectTransform;
}

Graphic* Mask::get_maskGraphic()
{
    if (m_MaskGraphic == nullptr)
        m_MaskGraphic = GetComponent<Graphic>();
    return m_MaskGraphic;
}

void Mask::set_drawMaskGraphic(bool value)
{
    if (m_DrawMaskGraphic == value)
        return;
    // The colour mask is picked in GetModifiedMaterial, so the new value takes effect only with a
    // material rebuild.
    m_DrawMaskGraphic = value;
    if (Graphic* graphic = get_maskGraphic(); graphic != nullptr)
        graphic->SetMaterialDirty();
}

Material* Mask::GetModifiedMaterial(Material* baseMaterial)
{
    Graphic* graphic = get_maskGraphic();
    // A disabled mask stays on its object's modifier list: it must neither mask nor hold variants.
    if (graphic == nullptr || !IsActive())
        return baseMaterial;
    // The count starts at the parent, so this mask is not part of it: an outermost mask gets depth
    // 0.
    Transform* own = get_transform();
    const int32_t depth = MaskHierarchy::CountEnclosingMasks(own, MaskHierarchy::FindSortingRoot(own));
    if (depth >= kMaxStencilDepth)
    {
        Debug::LogError(System::String::NewUtf8("Stencil masks nest at most 8 deep: this mask is ignored."),
                        get_gameObject());
        return baseMaterial;
    }
    // With None the graphic still writes the stencil but no colour, so it masks without being
    // seen.
    const int32_t colorMask = m_DrawMaskGraphic ? int32_t(ColorWriteMask::All) : int32_t(ColorWriteMask::None);
    Material* write;
    Material* pop;
    CanvasRenderer* renderer = graphic->get_canvasRenderer();
    if (depth == 0)
    {
        // The outermost mask has no outer bits to test: it writes 1 wherever it draws, and the pop
        // sets the same pixels back to 0.
        write = StencilMaterialCache::Acquire(baseMaterial, 1, int32_t(StencilOp::Replace),
                                              int32_t(CompareFunction::Always), colorMask);
        pop = StencilMaterialCache::Acquire(baseMaterial, 1, int32_t(StencilOp::Zero), int32_t(CompareFunction::Always),
                                            int32_t(ColorWriteMask::None));
    }
    else
    {
        // At depth 2 the bit is 4 and the write reference 7. Read mask 3 lets the write pass only
        // where both outer masks have set their bits, and it then stores 7. The pop makes the same
        // test with reference 3 and stores 3 through write mask 7, which clears bit 4 and keeps
        // the two outer bits.
        const int32_t bit = 1 << depth;
        write = StencilMaterialCache::Acquire(baseMaterial, bit | (bit - 1), int32_t(StencilOp::Replace),
                                              int32_t(CompareFunction::Equal), colorMask, bit - 1, bit | (bit - 1));
        renderer->set_hasPopInstruction(true);
        pop = StencilMaterialCache::Acquire(baseMaterial, bit - 1, int32_t(StencilOp::Replace),
                                            int32_t(CompareFunction::Equal), int32_t(ColorWriteMask::None), bit - 1,
                                            bit | (bit - 1));
    }
    // Acquired before the old ones are released, so an unchanged request keeps its entry.
    StencilMaterialCache::Release(m_StencilWriteMaterial);
    m_StencilWriteMaterial = write;
    StencilMaterialCache::Release(m_StencilPopMaterial);
    m_StencilPopMaterial = pop;
    renderer->set_popMaterialCount(1);
    renderer->SetPopMaterial(m_StencilPopMaterial, 0);
    return m_StencilWriteMaterial;
}

bool Mask::IsRaycastLocationValid(Vector2 screenPoint, Camera* eventCamera)
{
    if (!get_isActiveAndEnabled())
        return true;
    return RectTransformUtility::RectangleContainsScreenPoint(get_cachedRectTransform(), screenPoint, eventCamera);
}

void Mask::OnEnable()
{
    if (Graphic* graphic = get_maskGraphic(); graphic != nullptr)
    {
        graphic->get_canvasRenderer()->set_hasPopInstruction(true);
        graphic->SetMaterialDirty();
    }
    MaskHierarchy::NotifyStencilMaskChanged(this);
}

void Mask::OnDisable()
{
    if (Graphic* graphic = get_maskGraphic(); graphic != nullptr)
    {
        graphic->SetMaterialDirty();
        CanvasRenderer* renderer = graphic->get_canvasRenderer();
        // The renderer gives up its pop material before the cache entry behind it is released
        // below.
        renderer->set_hasPopInstruction(false);
        renderer->set_popMaterialCount(0);
    }
    StencilMaterialCache::Release(m_StencilWriteMaterial);
    // Cleared so that the next GetModifiedMaterial does not release the same entry a second time.
    m_StencilWriteMaterial = nullptr;
    StencilMaterialCache::Release(m_StencilPopMaterial);
    m_StencilPopMaterial = nullptr;
    MaskHierarchy::NotifyStencilMaskChanged(this);
}

void Mask::RegisterClass(Runtime::ClassBuilder<Mask>& builder)
{
    builder.Field("m_CachedRectTransform", &Mask::m_CachedRectTransform);
    // The former name lets data stored as "m_ShowGraphic" still load into this field.
    builder.Field("m_DrawMaskGraphic", &Mask::m_DrawMaskGraphic)
        .Attribute(Runtime::New<FormerlySerializedAsAttribute>(System::String::NewUtf8("m_ShowGraphic")))
        .Attribute(Runtime::New<SerializeField>());
    builder.Field("m_MaskGraphic", &Mask::m_MaskGraphic);
    builder.Field("m_StencilWriteMaterial", &Mask::m_StencilWriteMaterial);
    builder.Field("m_StencilPopMaterial", &Mask::m_StencilPopMaterial);
    builder.Implements<IMaterialModifier>();
    builder.Implements<ICanvasRaycastFilter>();
}
} // namespace NuvraEngine::UI
