/*
 * Keeps the shared list of GUI elements and lets a GUI layer draw it and hit-test it. Elements
 * enter and leave the list through `AddToManager` and `RemoveFromManager`; `InitializeClass`
 * installs the callback through which a camera reaches `GUILayer::Render`. List order is draw
 * order, and `HitTest` walks it backwards to match. The list holds plain pointers and owns
 * nothing.
 */
#include "Runtime/IMGUI/GUIElement.h"

#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/GameObject.h"
#include "engine/gfx/camera/Camera.h"

#include <algorithm>

namespace
{
std::vector<GUIElement*>& Elements()
{
    static std::vector<GUIElement*> elements;
    return elements;
}
} // namespace

GUIElement::GUIElement(MemLabel label, ObjectCreationMode mode) : Behaviour(label, mode) {}

GUIElement::~GUIElement()
{
    // Guarantees that no dangling pointer stays in the list. In a destructor the call resolves to
    // this class's version, not to an override in a subclass.
    RemoveFromManager();
}

void GUIElement::RegisterClassRecord()
{
    RegisterClassWithBase(kClassID, Behaviour::kClassID, &Behaviour::RegisterClassRecord, "GUIElement",
                          int32_t(sizeof(GUIElement)), nullptr, true);
}

void GUIElement::AddToManager()
{
    std::vector<GUIElement*>& elements = Elements();
    // Adding twice keeps the element's first position, so it is never drawn twice in one pass.
    if (std::find(elements.begin(), elements.end(), this) == elements.end())
        elements.push_back(this);
}

void GUIElement::RemoveFromManager()
{
    std::vector<GUIElement*>& elements = Elements();
    elements.erase(std::remove(elements.begin(), elements.end(), this), elements.end());
}

const std::vector<GUIElement*>& GetGUIElements()
{
    return Elements();
}

GUILayer::GUILayer(MemLabel label, ObjectCreationMode mode) : Behaviour(label, mode) {}

GUILayer::~GUILayer() = default;

void GUILayer::RegisterClassRecord()
{
    RegisterClassWithBase(kClassID, Behaviour::kClassID, &Behaviour::RegisterClassRecord, "GUILayer",
                          int32_t(sizeof(GUILayer)), &ProduceObjectOfClass<GUILayer>, false);
}

void GUILayer::InitializeClass()
{
    // The cast is unchecked: the camera must pass a behaviour that really is a `GUILayer`.
    Nuvra::Camera::SetGUILayerRenderer(
        [](Nuvra::Behaviour& layer, const Rectf& pixelRect) { static_cast<GUILayer&>(layer).Render(pixelRect); });
}

void GUILayer::CleanupClass()
{
    Nuvra::Camera::SetGUILayerRenderer(nullptr);
}

void GUILayer::Render(const Rectf& cameraRect)
{
    Nuvra::GameObject* gameObject = GetGameObjectPtr();
    if (!GetEnabled() || gameObject == nullptr || !gameObject->IsActiveInHierarchy())
        return;
    // By index: a draw may enable or disable elements.
    for (size_t i = 0; i < Elements().size(); ++i)
        Elements()[i]->Draw(cameraRect);
}

GUIElement* GUILayer::HitTest(float x, float y)
{
    const std::vector<GUIElement*>& elements = Elements();
    // Later elements are drawn over earlier ones, so the topmost hit wins. The decrement inside
    // the test keeps the unsigned index valid, also for an empty list.
    for (size_t i = elements.size(); i-- > 0;)
    {
        const Rectf rect = elements[i]->GetScreenRect();
        // Left and top edges count, right and bottom do not: x 10 with width 20 holds 10 but not
        // 30, so touching rectangles never both claim a point.
        if (x >= rect.x && x < rect.x + rect.width && y >= rect.y && y < rect.y + rect.height)
            return elements[i];
    }
    return nullptr;
}
