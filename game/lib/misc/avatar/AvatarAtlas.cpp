/*
 * Turns avatar parts and their places in an atlas into numbers for meshes, and draws one texture
 * channel of that atlas through a camera. The rectangles in the entries are input here:
 * ShrinkToContent reads them to cut the atlas size, and the normalised rectangles, UV transforms
 * and quad positions all divide by or centre on that size, so they are to be taken after
 * shrinking. RenderAtlas makes a target and hands it to RenderChannel, which sets up one quad per
 * entry and renders once. Channel 0 has to be drawn before the others, as it alone places the
 * quads. The one piece of process-wide state is the handle of the cached blit material.
 */
#include "game/lib/misc/avatar/AvatarAtlas.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/SystemInfo.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/graphics/Camera.h"
#include "engine/scripting/api/graphics/Material.h"
#include "engine/scripting/api/graphics/RenderTexture.h"
#include "engine/scripting/api/graphics/Renderer.h"
#include "engine/scripting/api/graphics/Shader.h"
#include "engine/scripting/api/graphics/Texture2D.h"
#include "platform/runtime/GCHandle.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/Throw.h"

#include <algorithm>

namespace
{
// A null array and an empty one both give null, and the first slot may itself be null, so callers
// test the result and not the array.
NuvraEngine::Texture* FirstTexture(const System::ArrayOf<NuvraEngine::Texture*>* textures)
{
    return textures != nullptr && textures->GetLength() > 0 ? textures->At(0) : nullptr;
}

// Clamps first, since a float outside the byte's range has no defined conversion, then truncates:
// 0.5 gives 127.5 and so 127, 1.7 gives 255.
uint8_t ToByte(float value)
{
    return static_cast<uint8_t>(std::clamp(value, 0.0f, 1.0f) * 255.0f);
}

// Checks both ends before the read: with two colours, channels 0 and 1 answer, while 2 and -1
// raise.
NuvraEngine::Color32 ChannelEntry(const System::ArrayOf<NuvraEngine::Color32>* colors, int32_t channel)
{
    if (channel < 0 || channel >= colors->GetLength())
        Runtime::ThrowIndexOutOfRange();
    return colors->At(channel);
}
} // namespace

// Gives the part back its drawing defaults but leaves slotIndex as it was. The arrays are let go,
// not emptied, so another holder of them sees no change.
void AtlasElement::Reset()
{
    baseColor = NuvraEngine::Color{1, 1, 1, 1};
    sourceRect = AtlasRects::Empty;
    textures = nullptr;
    channelColors = nullptr;
    channelAdditive = nullptr;
}

// Counts textures alone; the tint and additive arrays may have other lengths.
int32_t AtlasElement::GetChannelCount() const
{
    return textures != nullptr ? textures->GetLength() : 0;
}

// A source rectangle with a position but no size still counts as set: (4, 0, 0, 0) gives width 0
// and does not fall back to the texture.
float AtlasElement::GetWidth() const
{
    if (AtlasRects::IsSet(sourceRect))
        return sourceRect.width;
    NuvraEngine::Texture* first = FirstTexture(textures);
    return first != nullptr ? static_cast<float>(first->get_width()) : 0.0f;
}

float AtlasElement::GetHeight() const
{
    if (AtlasRects::IsSet(sourceRect))
        return sourceRect.height;
    NuvraEngine::Texture* first = FirstTexture(textures);
    return first != nullptr ? static_cast<float>(first->get_height()) : 0.0f;
}

float AtlasElement::GetArea() const
{
    if (AtlasRects::IsSet(sourceRect))
        return sourceRect.width * sourceRect.height;
    NuvraEngine::Texture* first = FirstTexture(textures);
    return first != nullptr ? static_cast<float>(first->get_width() * first->get_height()) : 0.0f;
}

// Needs a texture even when the rectangle is set, as its size is the divisor. A rectangle at (64,
// 0) of 128 by 256 in a 256 by 256 texture gives (0.5, 1, 0.25, 0).
NuvraEngine::Color AtlasElement::GetScaleOffset() const
{
    NuvraEngine::Texture* first = FirstTexture(textures);
    if (!AtlasRects::IsSet(sourceRect) || first == nullptr)
        return NuvraEngine::Color{1, 1, 0, 0};
    const float w = static_cast<float>(first->get_width());
    const float h = static_cast<float>(first->get_height());
    return NuvraEngine::Color{sourceRect.width / w, sourceRect.height / h, sourceRect.x / w, sourceRect.y / h};
}

// An empty tint array counts as none given. Without tints a negative channel is answered like
// channel 0; with tints it raises.
NuvraEngine::Color32 AtlasElement::GetChannelColor(int32_t channel) const
{
    if (channelColors != nullptr && channelColors->GetLength() > 0)
        return ChannelEntry(channelColors, channel);
    if (channel < 1)
        return NuvraEngine::Color32{ToByte(baseColor.r), ToByte(baseColor.g), ToByte(baseColor.b), ToByte(baseColor.a)};
    return NuvraEngine::Color32{255, 255, 255, 255};
}

NuvraEngine::Color32 AtlasElement::GetChannelAdditive(int32_t channel) const
{
    if (channelAdditive != nullptr && channelAdditive->GetLength() > 0)
        return ChannelEntry(channelAdditive, channel);
    return NuvraEngine::Color32{0, 0, 0, 0};
}

// The scale factors stay 0 until the caller sets them. Until then ShrinkToContent returns at once
// and the UV transforms get a scale of 0.
AvatarAtlas::AvatarAtlas(int32_t width, int32_t height)
    : entries(Runtime::New<System::Collections::Generic::List<AtlasEntry*>>()),
      size{static_cast<float>(width), static_cast<float>(height)}
{
}

// Leaves the rectangles where they are, which works because they are measured from the lower-left
// corner and just the far edges move in. With content reaching 300 by 200, an atlas of 1024 by
// 1024 becomes 512 by 256.
void AvatarAtlas::ShrinkToContent()
{
    // One factor of 1 or more is enough to go on; both axes are then shrunk.
    if (scaleX < 1.0f && scaleY < 1.0f)
        return;
    float maxX = 0.0f;
    float maxY = 0.0f;
    for (int32_t i = 0; entries != nullptr && i < entries->GetCount(); ++i)
    {
        const NuvraEngine::Rect& rect = entries->Get(i)->rect;
        maxX = std::max(maxX, rect.x + rect.width);
        maxY = std::max(maxY, rect.y + rect.height);
    }
    // Nothing bounds the halving of an atlas whose rectangles all end at 0: it keeps its size.
    if (maxX <= 0.0f && maxY <= 0.0f)
        return;
    // The stop at 1 matters when the content has no extent on this axis alone: half the size would
    // then reach 0 at every step and the loop would not end.
    while (size.x * 0.5f >= maxX && size.x > 1.0f)
        size.x *= 0.5f;
    while (size.y * 0.5f >= maxY && size.y > 1.0f)
        size.y *= 0.5f;
}

System::ArrayOf<NuvraEngine::Rect>* AvatarAtlas::GetNormalizedRects() const
{
    const int32_t count = entries != nullptr ? entries->GetCount() : 0;
    auto* rects = System::ArrayOf<NuvraEngine::Rect>::New(count);
    for (int32_t i = 0; i < count; ++i)
    {
        const NuvraEngine::Rect& r = entries->Get(i)->rect;
        // MinMaxRect takes two corners, not a corner and a size. In a 1024 by 1024 atlas the
        // rectangle (256, 0, 512, 256) gives the corners (0.25, 0) and (0.75, 0.25).
        rects->At(i) = NuvraEngine::Rect::MinMaxRect(r.x / size.x, r.y / size.y, (r.x + r.width) / size.x, (r.y + r.height) / size.y);
    }
    return rects;
}

System::ArrayOf<UVTransform>* AvatarAtlas::GetUVTransforms() const
{
    const int32_t count = entries != nullptr ? entries->GetCount() : 0;
    auto* transforms = System::ArrayOf<UVTransform>::New(count);
    for (int32_t i = 0; i < count; ++i)
    {
        const AtlasEntry* entry = entries->Get(i);
        const AtlasElement* element = entry->element;
        const NuvraEngine::Rect& r = entry->rect;
        // The scale comes from the element's size and the atlas factor, not from the entry's
        // rectangle. A 128 wide element without a source rectangle, at factor 0.5 and x 64 in a
        // 256 wide atlas, gets scale 0.25 and offset 0.25.
        transforms->At(i) = UVTransform{element->GetWidth() * scaleX / size.x, (r.x - element->sourceRect.x * scaleX) / size.x,
                                        element->GetHeight() * scaleY / size.y, (r.y - element->sourceRect.y * scaleY) / size.y};
    }
    return transforms;
}

// Works on a new array, so the caller's list keeps its order. Each swap sends the displaced
// element to the chosen one's old place: areas 4a, 4b, 9 end as 9, 4b, 4a.
System::ArrayOf<AtlasElement*>* AtlasRenderer::SortByAreaDescending(System::Collections::Generic::List<AtlasElement*>* elements)
{
    const int32_t count = elements != nullptr ? elements->GetCount() : 0;
    auto* sorted = System::ArrayOf<AtlasElement*>::New(count);
    for (int32_t i = 0; i < count; ++i)
        sorted->At(i) = elements->Get(i);
    for (int32_t i = 0; i + 1 < count; ++i)
    {
        int32_t largest = i;
        for (int32_t j = i + 1; j < count; ++j)
            if (sorted->At(j)->GetArea() > sorted->At(largest)->GetArea())
                largest = j;
        std::swap(sorted->At(i), sorted->At(largest));
    }
    return sorted;
}

namespace
{
// The cached blit material, held for the process.
uint32_t g_BlitMaterial = 0;

NuvraEngine::Color AsColor(NuvraEngine::Color32 c)
{
    return NuvraEngine::Color{c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f};
}

// Asks the engine's own conversion to bool instead of comparing with null, because the pointer to
// a destroyed engine object can still be non-null.
bool Alive(NuvraEngine::Object* object)
{
    return NuvraEngine::Object::op_Implicit(object);
}

// Turns a null into the managed exception before it is dereferenced, and hands the value back so
// that checks can be nested in one expression.
template <class T>
T* OrThrowNull(T* value)
{
    if (value == nullptr)
        Runtime::ThrowNullReference();
    return value;
}
} // namespace

// The cached material serves as a template and is not handed out: every call returns a fresh copy,
// so colours and textures set on one quad's material do not reach another's.
NuvraEngine::Material* AtlasRenderer::CreateBlitMaterial()
{
    auto* cached = static_cast<NuvraEngine::Material*>(g_BlitMaterial != 0 ? Runtime::GCHandle::GetTarget(g_BlitMaterial) : nullptr);
    if (!Alive(cached))
    {
        NuvraEngine::Shader* shader = NuvraEngine::Shader::Find(System::String::NewUtf8(kBlitShaderName));
        // Leaves before the handle is touched, so a later call simply tries the lookup again.
        if (!Alive(shader))
            return nullptr;
        cached = Runtime::New<NuvraEngine::Material>(shader);
        // The handle of a destroyed material is still allocated and has to be freed before its
        // number is overwritten, or it would leak.
        if (g_BlitMaterial != 0)
            Runtime::GCHandle::Free(g_BlitMaterial);
        g_BlitMaterial = Runtime::GCHandle::New(cached);
    }
    return Runtime::New<NuvraEngine::Material>(cached);
}

void AtlasRenderer::ResetStatics()
{
    if (g_BlitMaterial != 0)
        Runtime::GCHandle::Free(g_BlitMaterial);
    // Zero marks "no handle"; without it the next call would look up, and free again, a handle
    // already given up.
    g_BlitMaterial = 0;
}

NuvraEngine::RenderTexture* AtlasRenderer::RenderAtlas(AvatarAtlas* atlas, int32_t channel, NuvraEngine::Camera* camera,
                                                       Quads* quads)
{
    OrThrowNull(atlas);
    int32_t width = static_cast<int32_t>(atlas->size.x);
    int32_t height = static_cast<int32_t>(atlas->size.y);
    // A target the device cannot hold would be drawn into nothing.
    const int32_t limit = NuvraEngine::SystemInfo::get_maxTextureSize();
    // A limit of 0 or less is taken as unknown and cuts nothing. With a limit of 4096 an 8192 by
    // 2048 atlas gets a 4096 by 2048 target, while atlas->size stays as it is.
    if (limit > 0)
    {
        width = std::min(width, limit);
        height = std::min(height, limit);
    }
    // A new target for every call; it passes to the caller, and nothing here releases it.
    auto* target = Runtime::New<NuvraEngine::RenderTexture>(width, height, 0, kAtlasFormat, 0);
    RenderChannel(atlas, channel, camera, quads, target);
    return target;
}

void AtlasRenderer::RenderChannel(AvatarAtlas* atlas, int32_t channel, NuvraEngine::Camera* camera, Quads* quads,
                                  NuvraEngine::RenderTexture* target)
{
    OrThrowNull(atlas);
    const int32_t count = atlas->entries != nullptr ? atlas->entries->GetCount() : 0;
    System::String* scaleOffset = System::String::NewUtf8(kScaleOffsetProperty);
    const int32_t mainTexture = NuvraEngine::Shader::PropertyToID(System::String::NewUtf8(kMainTextureProperty));
    const int32_t secondTexture = NuvraEngine::Shader::PropertyToID(System::String::NewUtf8(kSecondTextureProperty));
    System::String* tint = System::String::NewUtf8(kTintProperty);
    System::String* additive = System::String::NewUtf8(kAdditiveProperty);
    for (int32_t i = 0; i < count; ++i)
    {
        const AtlasEntry* entry = OrThrowNull(atlas->entries->Get(i));
        const AtlasElement* element = OrThrowNull(entry->element);
        const NuvraEngine::Rect& r = entry->rect;
        NuvraEngine::Transform* quad = OrThrowNull(OrThrowNull(quads)->At(i));
        // Later channels reuse this placement, so a changed layout needs channel 0 drawn again
        // first.
        if (channel == 0)
        {
            quad->set_localScale(NuvraEngine::Vector3{r.width, r.height, 1.0f});
            // Moves from a lower-left origin to centres around the middle of the atlas: a 64 wide
            // rectangle at x 0 in a 256 wide atlas gets 0 + (64 - 256) / 2 = -96.
            quad->set_localPosition(NuvraEngine::Vector3{r.x + (r.width - atlas->size.x) * 0.5f,
                                                         r.y + (r.height - atlas->size.y) * 0.5f, kQuadDepth});
        }
        System::ArrayOf<NuvraEngine::Texture*>* textures = OrThrowNull(element->textures);
        NuvraEngine::Texture* texture = textures->At(channel);
        if (Alive(texture))
        {
            // Point filtering is left on the textures after the render.
            texture->set_filterMode(0);
            OrThrowNull(textures->At(0))->set_filterMode(0);
        }
        NuvraEngine::Renderer* renderer = OrThrowNull(quad->get_gameObject()->GetComponent<NuvraEngine::Renderer>());
        // The shared material is changed in place, and the one render comes after all quads are
        // set up. Quads sharing a material would therefore all be drawn with the last element's
        // values.
        NuvraEngine::Material* material = renderer->get_sharedMaterial();
        if (!Alive(material))
            Runtime::ThrowNullReference();
        material->SetColor(scaleOffset, element->GetScaleOffset());
        // Set even when the channel has no texture, so that the material does not keep the one
        // from an earlier channel.
        material->SetTexture(mainTexture, texture);
        if (textures->GetLength() > 1)
            material->SetTexture(secondTexture, textures->At(1));
        material->SetColor(tint, AsColor(element->GetChannelColor(channel)));
        material->SetColor(additive, AsColor(element->GetChannelAdditive(channel)));
        quad->get_gameObject()->SetActive(true);
    }
    OrThrowNull(target);
    OrThrowNull(camera);
    target->set_filterMode(0);
    // Kept so that the camera goes back to its own output; otherwise its later renders would go
    // into the atlas.
    NuvraEngine::RenderTexture* previous = camera->get_targetTexture();
    camera->set_targetTexture(target);
    camera->Render();
    camera->set_targetTexture(previous);
    // Needs no null checks, as the first loop has already passed every one of these quads.
    for (int32_t i = 0; i < count; ++i)
        quads->At(i)->get_gameObject()->SetActive(false);
    target->set_filterMode(1);
    target->set_wrapMode(1);
}

// The strings are the names the runtime gets for the fields, so renaming a C++ member does not
// change them.
void AtlasElement::RegisterClass(Runtime::ClassBuilder<AtlasElement>& builder)
{
    builder.Field("slotIndex", &AtlasElement::slotIndex);
    builder.Field("baseColor", &AtlasElement::baseColor);
    builder.Field("sourceRect", &AtlasElement::sourceRect);
    builder.Field("textures", &AtlasElement::textures);
    builder.Field("channelColors", &AtlasElement::channelColors);
    builder.Field("channelAdditive", &AtlasElement::channelAdditive);
}

void AtlasEntry::RegisterClass(Runtime::ClassBuilder<AtlasEntry>& builder)
{
    builder.Field("element", &AtlasEntry::element);
    builder.Field("rect", &AtlasEntry::rect);
}

void AvatarAtlas::RegisterClass(Runtime::ClassBuilder<AvatarAtlas>& builder)
{
    builder.Field("entries", &AvatarAtlas::entries);
    builder.Field("size", &AvatarAtlas::size);
    builder.Field("scaleX", &AvatarAtlas::scaleX);
    builder.Field("scaleY", &AvatarAtlas::scaleY);
    builder.Field("channelCount", &AvatarAtlas::channelCount);
}
