/*
 * Lets float curves animate shader properties of a renderer by packing property, component and
 * kind into one 32-bit attribute. `GenerateEncodedBinding` builds it from the path with a name
 * hash, `BindValue` swaps the hash for the property ID and keeps the upper four bits, and the
 * float accessors unpack the result. Writes go to the renderer's property block; reads try that
 * block first and then the materials. The name must be registered before `BindValue` looks up its
 * hash, which the encoding step takes care of.
 */
#include "engine/gfx/renderers/RendererMaterialAnimationBinding.h"

#include "engine/core/Math/Color.h"
#include "engine/core/Objects/PPtr.h"
#include "engine/core/Utilities/HashCRC32.h"
#include "engine/core/Utilities/ShaderPropertyName.h"
#include "engine/gfx/materials/Material.h"
#include "engine/gfx/materials/PropertyBlock.h"
#include "engine/gfx/renderers/Renderer.h"

#include <string_view>

namespace
{
constexpr std::string_view kMaterialPropertyPrefix = "material.";
constexpr uint32_t kKindMask = 0xC0000000u;
// Both kind bits set, hence the same value as the mask.
constexpr uint32_t kKindNone = 0xC0000000u;

Renderer* MaterialTarget(const BoundCurve& bound)
{
    return dynamic_cast<Renderer*>(bound.targetObject);
}

// The shader property ID of a bound attribute: its low 28 bits, sign-extended when all set (-1).
int32_t PropertyIDOf(uint32_t attribute)
{
    const uint32_t id = attribute & RendererMaterialAnimationBinding::kPropertyMask;
    // An ID of -1 cut to 28 bits is 0x0FFFFFFF; turning it back into -1 keeps it from being read
    // as the ordinary ID 268435455.
    return id == RendererMaterialAnimationBinding::kPropertyMask ? -1 : int32_t(id);
}

float Component(const ColorRGBAf& color, int component)
{
    const float values[4] = {color.r, color.g, color.b, color.a};
    // The mask keeps the index within the four values whatever is passed.
    return values[component & 3];
}

// Colour and vector letters share component numbers; the caller tells the two kinds apart by the
// letter itself. -1 means no component.
int ComponentOfLetter(char c)
{
    switch (c)
    {
    case 'r':
    case 'x':
        return 0;
    case 'g':
    case 'y':
        return 1;
    case 'b':
    case 'z':
        return 2;
    case 'a':
    case 'w':
        return 3;
    default:
        return -1;
    }
}

uint32_t RegisterAndHash(const std::string& name)
{
    // Called for its side effect: the name gets an ID, so that its hash can later be resolved. The
    // returned ID is not needed here.
    ShaderPropertyName::NameToID(name.c_str());
    return PropertyNameHash(name.c_str());
}
} // namespace

void RendererMaterialAnimationBinding::SetPPtrValue(const BoundCurve&, int32_t) const {}

int32_t RendererMaterialAnimationBinding::GetPPtrValue(const BoundCurve&) const
{
    return 0;
}

bool RendererMaterialAnimationBinding::GenerateBinding(const EngineString& attribute, bool pptrCurve) const
{
    uint32_t unused = 0;
    return GenerateEncodedBinding(attribute, pptrCurve, unused);
}

bool RendererMaterialAnimationBinding::GenerateEncodedBinding(const EngineString& attribute, bool pptrCurve,
                                                              uint32_t& genericAttribute) const
{
    const std::string_view text(attribute.data(), attribute.size());
    if (pptrCurve || text.substr(0, kMaterialPropertyPrefix.size()) != kMaterialPropertyPrefix)
        return false;
    const std::string_view rest = text.substr(kMaterialPropertyPrefix.size());
    const size_t dot = rest.find('.');
    if (dot == std::string_view::npos)
    {
        // No second dot means a plain float property; its component bits stay 0 unless set by the
        // kind, which occupies bits 30 and 31 alone.
        genericAttribute = kKindFloat | (RegisterAndHash(std::string(rest)) & kPropertyMask);
        return true;
    }
    const uint32_t hash = RegisterAndHash(std::string(rest.substr(0, dot)));
    // Exactly one character must follow the first dot. "_Color.g" has its dot at 6 and size 8, so
    // it passes; "_Color.rg" has size 9 and is refused.
    if (dot + 2 != rest.size())
        return false;
    const char c = rest[dot + 1];
    const int component = ComponentOfLetter(c);
    if (component < 0)
        return false;
    const uint32_t kind = (c == 'r' || c == 'g' || c == 'b' || c == 'a') ? kKindColor : kKindVector;
    // For "material._Color.g" the upper bits are 0x40000000 for colour plus 1 << 28, giving
    // 0x50000000; with ".y" they are 0x10000000.
    genericAttribute = (hash & kPropertyMask) | kind | (uint32_t(component) << 28);
    return true;
}

int32_t RendererMaterialAnimationBinding::BindValue(Nuvra::Object&, uint32_t genericAttribute,
                                                    uint32_t& boundAttribute) const
{
    int32_t id = -1;
    ShaderPropertyName::FindIDByNameHash(id, genericAttribute & kPropertyMask);
    // If the lookup leaves `id` at -1, the low 28 bits become all ones, which `PropertyIDOf`
    // recognises. Component and kind are carried over unchanged.
    boundAttribute = (uint32_t(id) & kPropertyMask) | (genericAttribute & 0xF0000000u);
    return kFloatValueTypeTag;
}

float RendererMaterialAnimationBinding::GetFloatValue(const BoundCurve& bound) const
{
    Renderer* renderer = MaterialTarget(bound);
    if (renderer == nullptr)
        return 0.0f;
    const uint32_t attribute = bound.boundAttribute;
    const int32_t id = PropertyIDOf(attribute);
    const int component = int((attribute >> 28) & 3);
    const uint32_t kind = attribute & kKindMask;
    if (kind == kKindNone)
        return 0.0f;
    // A block that lacks this property does not end the search: control falls through to the
    // materials below.
    if (const PropertyBlock* block = renderer->GetCustomProperties())
    {
        if (kind == kKindVector)
        {
            if (const float* v = block->GetVector(id))
                return v[component];
        }
        else if (kind == kKindColor)
        {
            ColorRGBAf color;
            if (block->GetColor(id, color))
                return Component(color, component);
        }
        else if (const float* f = block->GetFloat(id))
        {
            return *f;
        }
    }
    for (int i = 0; i < renderer->GetMaterialCount(); ++i)
    {
        Nuvra::Material* material = dynamic_cast<Nuvra::Material*>(PPtrBase::Dereference(renderer->GetMaterial(i)));
        // Empty slots and slots holding something other than a material are passed over like
        // materials without the property.
        if (material == nullptr || !material->HasProperty(id))
            continue;
        if (kind == kKindFloat)
            return material->GetFloat(id);
        // Vectors are read through the colour getter too, so x, y, z, w come from r, g, b, a.
        return Component(material->GetColor(id), component);
    }
    return 0.0f;
}

void RendererMaterialAnimationBinding::SetFloatValue(const BoundCurve& bound, float value) const
{
    Renderer* renderer = MaterialTarget(bound);
    if (renderer == nullptr)
        return;
    const uint32_t attribute = bound.boundAttribute;
    const int32_t id = PropertyIDOf(attribute);
    const int component = int((attribute >> 28) & 3);
    const uint32_t kind = attribute & kKindMask;
    PropertyBlock& block = renderer->GetOrCreatePropertyBlock();
    // One component is written per call, since each component has a curve of its own.
    if (kind == kKindVector)
        block.SetComponent(id, 4, component, value);
    else if (kind == kKindColor)
        block.SetColorComponent(id, 4, component, value);
    else if (kind == kKindFloat)
        block.SetFloat(id, value);
    // Must follow the write, so that the hash is computed from the new value.
    block.ComputeHash();
    // An animated "_EmissionColor" stays in the block only: the engine has no realtime
    // global-illumination manager to hand the renderer's emission to.
}
