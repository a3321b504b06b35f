/*
 * Resolves blend-shape names in stages, so that playback needs no name lookup.
 * GenerateEncodedBinding turns the channel name into a hash, BindValue searches the target's mesh
 * for that hash and stores the channel index, and the value accessors then use that index
 * directly. A bound index therefore belongs to the mesh it was found on, and another mesh with a
 * different channel order needs a new bind. The two path functions translate between serialized
 * array elements and attribute names.
 */
#include "engine/gfx/renderers/BlendshapePropertyBinding.h"

#include "engine/core/Utilities/HashCRC32.h"
#include "engine/gfx/mesh/Mesh.h"
#include "engine/gfx/renderers/SkinnedMeshRenderer.h"
#include "engine/gfx/renderers/internal/ClassAnimationBinding.h"

#include <charconv>
#include <string>
#include <string_view>

namespace
{
constexpr std::string_view kBlendShapePrefix = "blendShape.";
// Ends at the open bracket, so the element index starts right after the prefix.
constexpr std::string_view kWeightsPathPrefix = "m_BlendShapeWeights.Array.data[";

ClassAnimationBinding<BlendshapePropertyBinding> gBlendshapeBinding;

SkinnedMeshRenderer* TargetSkinnedRenderer(Nuvra::Object* target)
{
    // Gives null both for a null target and for an object of another class, so callers need one
    // check.
    return dynamic_cast<SkinnedMeshRenderer*>(target);
}
} // namespace

float BlendshapePropertyBinding::GetFloatValue(const BoundCurve& bound) const
{
    const SkinnedMeshRenderer* renderer = TargetSkinnedRenderer(bound.targetObject);
    return renderer != nullptr ? renderer->GetBlendShapeWeight(bound.boundAttribute) : 0.0f;
}

void BlendshapePropertyBinding::SetFloatValue(const BoundCurve& bound, float value) const
{
    if (SkinnedMeshRenderer* renderer = TargetSkinnedRenderer(bound.targetObject))
        renderer->SetBlendShapeWeight(bound.boundAttribute, value);
}

bool BlendshapePropertyBinding::GenerateBinding(const EngineString& attribute, bool pptrCurve) const
{
    // The hash is dropped; sharing the encoder keeps both functions accepting the same names.
    uint32_t unused = 0;
    return GenerateEncodedBinding(attribute, pptrCurve, unused);
}

bool BlendshapePropertyBinding::GenerateEncodedBinding(const EngineString& attribute, bool pptrCurve,
                                                       uint32_t& genericAttribute) const
{
    const std::string_view text(attribute.data(), attribute.size());
    // substr clamps to the text's length, so a name shorter than the prefix compares unequal
    // instead of throwing.
    if (pptrCurve || text.substr(0, kBlendShapePrefix.size()) != kBlendShapePrefix)
        return false;
    const std::string_view name = text.substr(kBlendShapePrefix.size());
    // Only the part after the prefix is hashed, "Smile" for "blendShape.Smile", because BindValue
    // compares the result with each channel's nameHash.
    genericAttribute = CRC32Finish(CRC32Update(CRC32Init(), name.data(), name.size()));
    return true;
}

int32_t BlendshapePropertyBinding::BindValue(Nuvra::Object& target, uint32_t genericAttribute,
                                             uint32_t& boundAttribute) const
{
    const SkinnedMeshRenderer* renderer = TargetSkinnedRenderer(&target);
    const Mesh* mesh = renderer != nullptr ? renderer->GetMesh() : nullptr;
    if (mesh == nullptr)
        return -1;
    const auto& channels = mesh->GetBlendShapes().channels;
    for (size_t i = 0; i < channels.size(); ++i)
    {
        // The first match wins if two channels share a hash. On failure boundAttribute is left
        // untouched, so callers must test for -1 first.
        if (channels[i].nameHash == genericAttribute)
        {
            boundAttribute = uint32_t(i);
            return kFloatValueTypeTag;
        }
    }
    return -1;
}

EngineString BlendshapePropertyBinding::SerializedPropertyPathToAttribute(const Nuvra::Object& target,
                                                                         const EngineString& path) const
{
    const auto* renderer = dynamic_cast<const SkinnedMeshRenderer*>(&target);
    const Mesh* mesh = renderer != nullptr ? renderer->GetMesh() : nullptr;
    const std::string_view text(path.data(), path.size());
    if (mesh == nullptr || text.substr(0, kWeightsPathPrefix.size()) != kWeightsPathPrefix)
        return EngineString();
    const char* first = text.data() + kWeightsPathPrefix.size();
    uint32_t index = 0;
    // Parsing stops at the first non-digit, so "data[2]" gives 2. A missing number, a minus sign
    // or a value too big for 32 bits yields an empty attribute, as does an index beyond the mesh's
    // channels.
    const auto parsed = std::from_chars(first, text.data() + text.size(), index);
    const auto& channels = mesh->GetBlendShapes().channels;
    if (parsed.ec != std::errc() || parsed.ptr == first || index >= channels.size())
        return EngineString();
    EngineString attribute(kBlendShapePrefix.data(), kBlendShapePrefix.size());
    attribute.append(channels[index].name.data(), channels[index].name.size());
    return attribute;
}

EngineString BlendshapePropertyBinding::AttributeToSerializedPropertyPath(uint32_t boundAttribute) const
{
    // No mesh is at hand here, so the index is written without a range check; 3 gives
    // "m_BlendShapeWeights.Array.data[3]".
    EngineString path(kWeightsPathPrefix.data(), kWeightsPathPrefix.size());
    const std::string index = std::to_string(boundAttribute);
    path.append(index.data(), index.size());
    path.push_back(']');
    return path;
}

void InitializeBlendshapePropertyBinding()
{
    gBlendshapeBinding.Initialize(SkinnedMeshRenderer::kClassID, BlendshapePropertyBinding::kCustomBindingType);
}

void CleanupBlendshapePropertyBinding()
{
    // Pointers obtained from GetBlendshapePropertyBinding must not be used after this.
    gBlendshapeBinding.Cleanup();
}

BlendshapePropertyBinding* GetBlendshapePropertyBinding()
{
    return gBlendshapeBinding.Get();
}
