#include "engine/core/Objects/RectTransformAccess.h"

#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/RectTransform.h"

namespace
{
UI::RectTransform* AsRect(Nuvra::Transform& transform)
{
    return IsObjectDerivedFrom(&transform, UI::RectTransform::kClassID) ? static_cast<UI::RectTransform*>(&transform) : nullptr;
}
} // namespace

bool GetRectTransformSizeDelta(const Nuvra::Transform& transform, Vector2f& value)
{
    UI::RectTransform* rect = AsRect(const_cast<Nuvra::Transform&>(transform));
    if (rect != nullptr)
        value = rect->GetSizeDelta();
    return rect != nullptr;
}

bool SetRectTransformSizeDelta(Nuvra::Transform& transform, const Vector2f& value)
{
    UI::RectTransform* rect = AsRect(transform);
    if (rect != nullptr)
        rect->SetSizeDelta(value);
    return rect != nullptr;
}

bool GetRectTransformAnchoredPosition(const Nuvra::Transform& transform, Vector2f& value)
{
    UI::RectTransform* rect = AsRect(const_cast<Nuvra::Transform&>(transform));
    if (rect != nullptr)
        value = rect->GetAnchoredPosition();
    return rect != nullptr;
}

bool SetRectTransformAnchoredPosition(Nuvra::Transform& transform, const Vector2f& value)
{
    UI::RectTransform* rect = AsRect(transform);
    if (rect != nullptr)
        rect->SetAnchoredPosition(value);
    return rect != nullptr;
}
