/*
 * Connects animation curves to the material slots of a `Renderer`, with the slot index as the
 * attribute from parsing through to playback. A path goes through `GenerateEncodedBinding`, which
 * extracts the index, then `BindValue`, which passes it on unchanged, and the PPtr accessors use
 * it on each access. The free functions own the two binding objects through file-level pointers
 * and remember which animation module received them. Initialization may be repeated, and cleanup
 * resets all three pointers so that it can start afresh.
 */
#include "engine/gfx/renderers/RendererAnimationBinding.h"

#include "engine/core/Interfaces/IAnimation.h"
#include "engine/core/Utilities/StringUtilities.h"
#include "engine/gfx/renderers/Renderer.h"
#include "engine/gfx/renderers/RendererMaterialAnimationBinding.h"

#include <string_view>

namespace
{
constexpr std::string_view kMaterialsPrefix = "m_Materials.Array.data[";

RendererAnimationBinding* gMaterialReferenceBinding = nullptr;
RendererMaterialAnimationBinding* gMaterialPropertyBinding = nullptr;
IAnimation* gRegisteredWith = nullptr;

Renderer* TargetRenderer(const BoundCurve& bound)
{
    // Null when the target is null or is not a `Renderer`; both accessors rely on this instead of
    // checking the type themselves.
    return dynamic_cast<Renderer*>(bound.targetObject);
}
} // namespace

float RendererAnimationBinding::GetFloatValue(const BoundCurve&) const
{
    return 0.0f;
}

void RendererAnimationBinding::SetFloatValue(const BoundCurve&, float) const {}

void RendererAnimationBinding::SetPPtrValue(const BoundCurve& bound, int32_t instanceID) const
{
    Renderer* renderer = TargetRenderer(bound);
    // The range is tested on every write because binding never compared the index with a material
    // count. With 3 materials, attribute 2 writes the last slot and 3 writes nothing.
    if (renderer != nullptr && bound.boundAttribute < uint32_t(renderer->GetMaterialCount()))
        renderer->SetMaterial(instanceID, int(bound.boundAttribute));
}

int32_t RendererAnimationBinding::GetPPtrValue(const BoundCurve& bound) const
{
    const Renderer* renderer = TargetRenderer(bound);
    if (renderer == nullptr || bound.boundAttribute >= uint32_t(renderer->GetMaterialCount()))
        return 0;
    return renderer->GetMaterial(int(bound.boundAttribute));
}

bool RendererAnimationBinding::GenerateBinding(const EngineString& attribute, bool pptrCurve) const
{
    uint32_t unused = 0;
    return GenerateEncodedBinding(attribute, pptrCurve, unused);
}

bool RendererAnimationBinding::GenerateEncodedBinding(const EngineString& attribute, bool pptrCurve,
                                                      uint32_t& genericAttribute) const
{
    const std::string_view text(attribute.data(), attribute.size());
    // `substr` shortens itself for a text shorter than the prefix, so such a text merely compares
    // unequal.
    if (text.substr(0, kMaterialsPrefix.size()) != kMaterialsPrefix || text.find(']') == std::string_view::npos)
        return false;
    // The first '[' is the one that ends the prefix, at position 22, so parsing starts at 23:
    // "m_Materials.Array.data[2]" gives 2.
    const int index = StringToInt(attribute.c_str() + text.find('[') + 1);
    // -1 is refused as an index, and so is a float curve; `genericAttribute` is left untouched on
    // every false return.
    if (index == -1 || !pptrCurve)
        return false;
    genericAttribute = uint32_t(index);
    return true;
}

int32_t RendererAnimationBinding::BindValue(Nuvra::Object&, uint32_t genericAttribute,
                                            uint32_t& boundAttribute) const
{
    boundAttribute = genericAttribute;
    return kMaterialValueTypeTag;
}

void InitializeRendererAnimationBindings()
{
    // The two objects are created and freed together, so this one pointer answers for both.
    if (gMaterialReferenceBinding == nullptr)
    {
        gMaterialReferenceBinding = new RendererAnimationBinding();
        gMaterialPropertyBinding = new RendererMaterialAnimationBinding();
    }
    IAnimation* animation = GetIAnimation();
    // Without a module the bindings exist unregistered, and a later call gets past this test once
    // a module is there.
    if (animation == nullptr || animation == gRegisteredWith)
        return;
    animation->RegisterIAnimationBinding(RendererAnimationBinding::kRendererClassID,
                                         RendererAnimationBinding::kCustomBindingType, gMaterialReferenceBinding);
    animation->RegisterIAnimationBinding(RendererAnimationBinding::kRendererClassID,
                                         RendererMaterialAnimationBinding::kCustomBindingType,
                                         gMaterialPropertyBinding);
    gRegisteredWith = animation;
}

void CleanupRendererAnimationBindings()
{
    delete gMaterialReferenceBinding;
    delete gMaterialPropertyBinding;
    gMaterialReferenceBinding = nullptr;
    gMaterialPropertyBinding = nullptr;
    // Forgetting the module lets the next initialization register its new objects even when the
    // module is the same one.
    gRegisteredWith = nullptr;
}

RendererAnimationBinding* GetRendererAnimationBinding()
{
    return gMaterialReferenceBinding;
}

RendererMaterialAnimationBinding* GetRendererMaterialAnimationBinding()
{
    return gMaterialPropertyBinding;
}
