/*
 * Turns picture tags in a text into placeholder records, hides the glyph quads that stand for them
 * and keeps a set of child images to draw in their place. FindPlaceholders computes a vertex index
 * for each tag, and CollapsePlaceholders later uses it on the generated mesh and writes the quad's
 * corner positions into the same record. The indices therefore fit only a mesh generated from the
 * very text that was searched. RefreshImages manages the images separately, by count, and assigns
 * no sprites.
 */
#include "game/ui/internal/InlineImageSupport.h"

#include "engine/scripting/api/graphics/Canvas.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/graphics/UIVertex.h"
#include "engine/scripting/api/math/Quaternion.h"
#include "engine/ui/Image.h"
#include "engine/ui/VertexHelper.h"
#include "game/ui/InlineImageInfo.h"
#include "platform/runtime/Cast.h"
#include "platform/runtime/GCHandle.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/Number.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/System/Text/RegularExpressions/Match.h"
#include "platform/runtime/System/Text/RegularExpressions/Regex.h"
#include "platform/runtime/System/Text/RegularExpressions/RegexMatchTimeoutException.h"

#include <cmath>

using System::String;
using System::Collections::Generic::List;
using System::Text::RegularExpressions::Match;
using System::Text::RegularExpressions::Regex;
using System::Text::RegularExpressions::RegexOptions::Singleline;

namespace
{
// Groups: 1 sprite name, 2 size, 3 vertical offset.
constexpr const char* kPictureTagPattern = "<quad name=([^\\s>]+) size=([^\\s>]+) offset=([^\\s>]+) ?/>";
// The size of a new picture image before it is laid out.
constexpr float kNewImageSize = 100.0f;

Regex* PictureTagPattern()
{
    // Built on first use and kept alive by the GC handle, which is never released here. Each call
    // fetches the object through the handle instead of keeping a raw pointer.
    static const uint32_t s_Handle =
        Runtime::GCHandle::New(Runtime::New<Regex>(String::NewUtf8(kPictureTagPattern), Singleline));
    return static_cast<Regex*>(Runtime::GCHandle::GetTarget(s_Handle));
}

bool ParseFinite(String* text, float& value)
{
    // The finite check turns away infinities and NaN, which would otherwise spread into layout.
    // value may have been written even when this returns false.
    return System::Number::TryParseSingle(text, value) && std::isfinite(value);
}

// A UI image object under the text, on the text's layer, at its origin.
NuvraEngine::UI::Image* CreateImage(NuvraEngine::UI::Graphic* text, const char* name)
{
    using namespace NuvraEngine;
    auto* holder = Runtime::New<GameObject>(String::NewUtf8(name == nullptr ? "Image" : name));
    auto* rect = holder->AddComponent<RectTransform>();
    rect->set_sizeDelta(Vector2{kNewImageSize, kNewImageSize});
    holder->AddComponent<CanvasRenderer>();
    auto* image = holder->AddComponent<UI::Image>();
    holder->set_layer(text->get_gameObject()->get_layer());
    if (rect != nullptr)
    {
        // Local position, rotation and scale are relative to the parent, so they are reset after
        // the parenting.
        rect->SetParent(text->get_rectTransform(), true);
        rect->set_localPosition(Vector3{0.0f, 0.0f, 0.0f});
        rect->set_localRotation(Quaternion::identity());
        rect->set_localScale(Vector3{1.0f, 1.0f, 1.0f});
    }
    return image;
}
} // namespace

namespace InlineImageSupport
{
void FindPlaceholders(String* text, List<InlineImageInfo*>* placeholders)
{
    // The list is not emptied first: a null text leaves earlier entries in place, and new ones are
    // added behind them.
    if (text == nullptr)
        return;
    try
    {
        for (Match* m = PictureTagPattern()->Match(text); m->get_Success(); m = m->NextMatch())
        {
            float scale = 0.0f;
            float offsetY = 0.0f;
            if (!ParseFinite(m->GetGroup(2)->get_Value(), scale) || !ParseFinite(m->GetGroup(3)->get_Value(), offsetY))
                continue;
            auto* info = Runtime::New<InlineImageInfo>();
            // Counts four vertices per character and points at the last vertex of the tag's last
            // character. A tag at index 2 with length 30 gives (2 + 30) * 4 - 1 = 127, the end of
            // quad 124 to 127.
            info->vertexIndex = (m->get_Index() + m->get_Length()) * 4 - 1;
            info->spriteName = m->GetGroup(1)->get_Value();
            info->scale = scale;
            info->offsetY = offsetY;
            placeholders->Add(info);
        }
    }
    catch (System::Text::RegularExpressions::RegexMatchTimeoutException*)
    {
        // The search runs match by match, so some tags may already be listed when the limit is
        // hit. Clearing avoids a partial result, but also drops entries the caller had before.
        placeholders->Clear();
    }
}

void CollapsePlaceholders(NuvraEngine::UI::VertexHelper* vertexHelper, List<InlineImageInfo*>* placeholders,
                          NuvraEngine::UIVertex& first, NuvraEngine::UIVertex& last)
{
    for (int32_t p = 0; p < placeholders->GetCount(); ++p)
    {
        InlineImageInfo* info = placeholders->Get(p);
        const int32_t i = info->vertexIndex;
        // The mesh can hold fewer characters than the text, for instance when it is cut off. The
        // record then keeps its earlier positions.
        if (i >= vertexHelper->vertexCount())
            continue;
        // Both corners are read before any write, because vertex i is overwritten next. For i =
        // 127, vertices 125 to 127 all become copies of 124, so the quad has no area and draws
        // nothing, while last still holds the old corner.
        vertexHelper->ReadVertex(first, i - 3);
        vertexHelper->ReadVertex(last, i);
        vertexHelper->WriteVertex(first, i);
        vertexHelper->WriteVertex(first, i - 1);
        vertexHelper->WriteVertex(first, i - 2);
        info->firstVertexPosition = first.position;
        info->lastVertexPosition = last.position;
    }
}

void CreateImages(NuvraEngine::UI::Graphic* text, List<NuvraEngine::UI::Image*>* images, int32_t count,
                  const char* name)
{
    for (int32_t i = 0; i < count; ++i)
        images->Add(CreateImage(text, name));
}

void RefreshImages(NuvraEngine::UI::Graphic* text, List<NuvraEngine::UI::Image*>* images, int32_t needed,
                   const char* name)
{
    images->Clear();
    text->GetComponentsInChildren<NuvraEngine::UI::Image>(false, images);
    if (name != nullptr)
    {
        // Runs backwards so that RemoveAt does not shift entries still to be checked. Without a
        // name this filter is skipped, and any image found under the text is reused and switched
        // below.
        for (int32_t i = images->GetCount() - 1; i >= 0; --i)
        {
            NuvraEngine::UI::Image* image = images->Get(i);
            if (!NuvraEngine::Object::op_Implicit(image) || !image->get_gameObject()->get_name()->EqualsAscii(name))
                images->RemoveAt(i);
        }
    }
    // With 3 needed and 1 found, 2 are created. They carry the same name, so the next refresh
    // finds them again.
    if (images->GetCount() < needed)
        CreateImages(text, images, needed - images->GetCount(), name);
    for (int32_t i = 0; i < images->GetCount(); ++i)
    {
        NuvraEngine::UI::Image* image = images->Get(i);
        // Surplus images are switched off, not destroyed. Their objects stay active, so a later
        // refresh can gather and reuse them.
        if (NuvraEngine::Object::op_Implicit(image))
            image->set_enabled(i < needed);
    }
}
} // namespace InlineImageSupport
