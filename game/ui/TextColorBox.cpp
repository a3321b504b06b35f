#include "game/ui/TextColorBox.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/graphics/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/String.h"

using NuvraEngine::Object;

void TextColorBox::Awake()
{
    NuvraEngine::GameObject* self = get_CachedGameObject();
    text = self->GetComponent<NuvraEngine::UI::Text>();
    ownRect = self->GetComponent<NuvraEngine::RectTransform>();
    boxObject = Runtime::New<NuvraEngine::GameObject>(System::String::NewUtf8(kBoxName));
    boxObject->AddComponent<NuvraEngine::RectTransform>();
    boxObject->AddComponent<NuvraEngine::CanvasRenderer>();
    boxImage = boxObject->AddComponent<NuvraEngine::UI::Image>();
    if (Object::op_Implicit(text))
        boxImage->set_color(text->get_color());
    boxRect = boxObject->GetComponent<NuvraEngine::RectTransform>();
    boxRect->SetParent(get_CachedTransform(), false);
    if (Object::op_Implicit(ownRect))
    {
        boxRect->set_anchorMin(ownRect->get_pivot());
        boxRect->set_anchorMax(ownRect->get_pivot());
    }
}

void TextColorBox::Set(NuvraEngine::Color32 c, float x, float y, float w, float h)
{
    offset = NuvraEngine::Vector2{x, y};
    width = w;
    height = h;
    color = c;
    if (!Object::op_Implicit(boxRect))
    {
        pending = true;
        return;
    }
    pending = false;
    boxImage->set_color(NuvraEngine::Color{c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f});
    boxRect->set_anchoredPosition(offset);
    boxRect->SetSizeWithCurrentAnchors(1, h);
    boxRect->SetSizeWithCurrentAnchors(0, w);
}

void TextColorBox::Reapply()
{
    Set(color, offset.x, offset.y, width, height);
}

void TextColorBox::set_width(float value)
{
    width = value < 0.0f ? 0.0f : value;
    Reapply();
}

void TextColorBox::set_height(float value)
{
    height = value < 0.0f ? 0.0f : value;
    Reapply();
}

void TextColorBox::set_offset(NuvraEngine::Vector2 value)
{
    offset = value;
    Reapply();
}

void TextColorBox::ApplyPending()
{
    if (pending)
        Reapply();
}

void TextColorBox::OnDestroy()
{
    if (Object::op_Implicit(boxObject))
        Object::Destroy(boxObject);
}

void TextColorBox::RegisterClass(Runtime::ClassBuilder<TextColorBox>& builder)
{
    builder.Field("offset", &TextColorBox::offset);
    builder.Field("width", &TextColorBox::width);
    builder.Field("height", &TextColorBox::height);
    builder.Field("pending", &TextColorBox::pending);
    builder.Field("color", &TextColorBox::color);
    builder.Field("text", &TextColorBox::text);
    builder.Field("ownRect", &TextColorBox::ownRect);
    builder.Field("boxObject", &TextColorBox::boxObject);
    builder.Field("boxImage", &TextColorBox::boxImage);
    builder.Field("boxRect", &TextColorBox::boxRect);
    builder.Method<&TextColorBox::Awake>("Awake");
    builder.Method<&TextColorBox::ApplyPending>("Start");
    builder.Method<&TextColorBox::OnDestroy>("OnDestroy");
}
