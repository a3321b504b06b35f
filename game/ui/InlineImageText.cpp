/*
 * Splits the work on inline pictures between the mesh rebuild and the next Update. The rebuild
 * reads the tags into the placeholder list, collapses their quads and sets the dirty flag. Update
 * then matches the number of child images to the list, gives each its sprite, size and place, and
 * empties the list. Placeholders and images are paired by index, so both lists must keep their
 * order between these steps.
 */
#include "game/ui/InlineImageText.h"

#include "engine/scripting/api/core/Debug.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/graphics/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/VertexHelper.h"
#include "game/ui/InlineImageInfo.h"
#include "game/ui/UIMgr.h"
#include "game/ui/internal/InlineImageSupport.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/String.h"

using NuvraEngine::UI::Image;
using System::Collections::Generic::List;

InlineImageText::InlineImageText()
    : images(Runtime::New<List<Image*>>()), placeholders(Runtime::New<List<InlineImageInfo*>>())
{
}

void InlineImageText::ParsePlaceholders()
{
    if (!NuvraEngine::Application::get_isPlaying())
        return;
    // Two rebuilds can come before one Update; without this the tags of the first would be listed
    // twice.
    placeholders->Clear();
    InlineImageSupport::FindPlaceholders(get_text(), placeholders);
}

void InlineImageText::OnPopulateMesh(NuvraEngine::UI::VertexHelper* vertexHelper)
{
    // The base class must fill the mesh first, because the collapse below works on the vertices it
    // produced.
    Text::OnPopulateMesh(vertexHelper);
    imagesDirty = true;
    ParsePlaceholders();
    InlineImageSupport::CollapsePlaceholders(vertexHelper, placeholders, firstVertex, lastVertex);
}

void InlineImageText::CreateImages(int32_t count)
{
    InlineImageSupport::CreateImages(this, images, count);
}

void InlineImageText::EnsureImages()
{
    InlineImageSupport::RefreshImages(this, images, placeholders->GetCount());
}

void InlineImageText::LayoutImages()
{
    // The image list can be longer than the placeholder list, since surplus images are kept, so
    // the loop stops at the shorter one.
    for (int32_t i = 0; i < placeholders->GetCount() && i < images->GetCount(); ++i)
    {
        InlineImageInfo* p = placeholders->Get(i);
        Image* image = images->Get(i);
        if (!NuvraEngine::Object::op_Implicit(image))
            continue;
        NuvraEngine::Sprite* sprite = image->get_sprite();
        // The cache is asked only when the image has no sprite or one of another name, so an
        // unchanged picture keeps its sprite across rebuilds.
        if (!NuvraEngine::Object::op_Implicit(sprite) || !System::String::Equals(sprite->get_name(), p->spriteName))
        {
            sprite = UIMgr::GetCachedAsset(p->spriteName);
            image->set_sprite(sprite);
        }
        // A sprite the cache does not know leaves the image without a size of its own: it keeps
        // its size and is only placed.
        float width = 0.0f;
        NuvraEngine::RectTransform* rect = image->get_rectTransform();
        if (NuvraEngine::Object::op_Implicit(sprite))
        {
            const NuvraEngine::Rect spriteRect = sprite->get_rect();
            width = spriteRect.width;
            rect->set_sizeDelta(NuvraEngine::Vector2{spriteRect.width, spriteRect.height});
        }
        rect->set_localScale(NuvraEngine::Vector3{p->scale, p->scale, 1.0f});
        // Moves right from the last vertex by half the sprite's width: with x 100 and width 40 the
        // image lands at 120. An unknown sprite has width 0 and stays at 100.
        const float x = p->lastVertexPosition.x + width * 0.5f;
        // Takes the middle of the quad's height plus the tag's shift: first y 30, last y 10 and
        // shift 2 give 10 + 10 + 2 = 22.
        const float y = p->lastVertexPosition.y + (p->firstVertexPosition.y - p->lastVertexPosition.y) * 0.5f + p->offsetY;
        rect->set_anchoredPosition(NuvraEngine::Vector2{x, y});
    }
}

void InlineImageText::Update()
{
    if (!imagesDirty)
        return;
    EnsureImages();
    LayoutImages();
    // The entries hold positions of this mesh only; the next rebuild fills the list again.
    placeholders->Clear();
    imagesDirty = false;
}

void InlineImageText::RegisterClass(Runtime::ClassBuilder<InlineImageText>& builder)
{
    builder.Field("imagesDirty", &InlineImageText::imagesDirty);
    builder.Field("firstVertex", &InlineImageText::firstVertex);
    builder.Field("lastVertex", &InlineImageText::lastVertex);
    builder.Field("images", &InlineImageText::images);
    builder.Field("placeholders", &InlineImageText::placeholders);
    builder.Method<&InlineImageText::Update>("Update");
}
