/*
 * Builds drop shadows and outlines by rewriting a graphic's triangle list. Both ModifyMesh
 * overrides go through RewriteTriangleStream, which takes the triangles out of the helper, lets a
 * callback extend them and loads them back. ApplyShadowRange does the copying: Shadow runs it once
 * over the whole list, Outline four times over consecutive ranges. The setters only store values
 * and mark the vertices dirty; the geometry changes when ModifyMesh next runs.
 */
#include "engine/ui/Shadow.h"

#include "engine/scripting/api/events/EngineAttributes.h"
#include "engine/scripting/api/math/Mathf.h"
#include "engine/ui/TempListPool.h"
#include "engine/ui/VertexHelper.h"
#include "engine/ui/internal/StoredField.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/Throw.h"

namespace NuvraEngine::UI
{
namespace
{
void ReserveAtLeast(Shadow::VertexList* verts, int32_t capacity)
{
    // Only ever grows the list, so a larger buffer is kept as it is.
    if (verts->GetCapacity() < capacity)
        verts->SetCapacity(capacity);
}

// Unless the effect is inactive: the helper's triangle stream in a pooled list, rewritten by
// apply, then loaded back as the helper's only contents.
template <class Apply>
void RewriteTriangleStream(UIBehaviour* effect, VertexHelper* vertexHelper, Apply apply)
{
    // Tested before the active check, so a null helper throws even for an inactive effect.
    if (vertexHelper == nullptr)
        Runtime::ThrowNullReference();
    if (!effect->IsActive())
        return;
    PooledList<UIVertex> verts;
    vertexHelper->GetTriangleStream(verts.get());
    apply(verts.get());
    vertexHelper->Clear();
    vertexHelper->LoadTriangleStream(verts.get());
}
} // namespace

void Shadow::set_effectColor(Color value)
{
    m_EffectColor = value;
    SetGraphicVerticesDirty();
}

void Shadow::set_effectDistance(Vector2 value)
{
    value.x = Mathf::Clamp(value.x, -kMaxEffectDistance, kMaxEffectDistance);
    value.y = Mathf::Clamp(value.y, -kMaxEffectDistance, kMaxEffectDistance);
    // Compared after clamping: with 600 stored, assigning 900 clamps to 600 and counts as
    // unchanged.
    if (m_EffectDistance == value)
        return;
    m_EffectDistance = value;
    SetGraphicVerticesDirty();
}

void Shadow::set_useGraphicAlpha(bool value)
{
    m_UseGraphicAlpha = value;
    SetGraphicVerticesDirty();
}

void Shadow::ApplyShadowRange(VertexList* verts, Color32 color, int32_t start, int32_t end, float x, float y)
{
    if (verts == nullptr)
        Runtime::ThrowNullReference();
    ReserveAtLeast(verts, verts->GetCount() * 2);
    for (int32_t i = start; i < end; ++i)
    {
        // Held by value because slot i is overwritten below and Add may move the list's storage.
        // The copy takes the old slot and the source goes to the end, so [A, B, C] becomes [A',
        // B', C', A, B, C].
        const UIVertex source = verts->Get(i);
        verts->Add(source);
        UIVertex copy = source;
        copy.position.x += x;
        copy.position.y += y;
        Color32 tint = color;
        if (m_UseGraphicAlpha)
            tint.a = uint8_t((int32_t(color.a) * int32_t(source.color.a)) / 255);
        copy.color = tint;
        verts->Set(i, copy);
    }
}

void Shadow::ApplyShadow(VertexList* verts, Color32 color, int32_t start, int32_t end, float x, float y)
{
    if (verts == nullptr)
        Runtime::ThrowNullReference();
    ReserveAtLeast(verts, verts->GetCount() * 2);
    ApplyShadowRange(verts, color, start, end, x, y);
}

void Shadow::ModifyMesh(VertexHelper* vertexHelper)
{
    RewriteTriangleStream(this, vertexHelper, [this](VertexList* verts) {
        ApplyShadow(verts, Color32::FromColor(m_EffectColor), 0, verts->GetCount(), m_EffectDistance.x,
                    m_EffectDistance.y);
    });
}

void Shadow::RegisterClass(Runtime::ClassBuilder<Shadow>& builder)
{
    builder.Attribute(Runtime::New<ComponentMenuAttribute>(System::String::NewUtf8("UI/Effects/Shadow")));
    internal::StoreField(builder, "m_EffectColor", &Shadow::m_EffectColor);
    internal::StoreField(builder, "m_EffectDistance", &Shadow::m_EffectDistance);
    internal::StoreField(builder, "m_UseGraphicAlpha", &Shadow::m_UseGraphicAlpha);
    builder.Property<&Shadow::get_effectColor, &Shadow::set_effectColor>("effectColor");
    builder.Property<&Shadow::get_effectDistance, &Shadow::set_effectDistance>("effectDistance");
    builder.Property<&Shadow::get_useGraphicAlpha, &Shadow::set_useGraphicAlpha>("useGraphicAlpha");
}

void Outline::ModifyMesh(VertexHelper* vertexHelper)
{
    RewriteTriangleStream(this, vertexHelper, [this](VertexList* verts) {
        // Taken before the first pass, since the list grows by n in each one.
        const int32_t n = verts->GetCount();
        ReserveAtLeast(verts, n * 5);
        const Vector2 d = get_effectDistance();
        // Each pass turns the sources the previous one appended into copies and appends them again.
        const Vector2 offsets[] = {{d.x, d.y}, {d.x, -d.y}, {-d.x, d.y}, {-d.x, -d.y}};
        // With n = 6 the passes cover [0, 6), [6, 12), [12, 18) and [18, 24). Each range holds the
        // sources appended by the pass before, and the untouched sources end up at 24 to 29, drawn
        // last.
        int32_t start = 0;
        for (const Vector2& offset : offsets)
        {
            ApplyShadowRange(verts, Color32::FromColor(get_effectColor()), start, start + n, offset.x, offset.y);
            start += n;
        }
    });
}

void Outline::RegisterClass(Runtime::ClassBuilder<Outline>& builder)
{
    // Adds no stored fields; colour, distance and the alpha flag are those of Shadow.
    builder.Attribute(Runtime::New<ComponentMenuAttribute>(System::String::NewUtf8("UI/Effects/Outline")));
}
} // namespace NuvraEngine::UI
