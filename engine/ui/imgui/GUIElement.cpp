/*
 * Keeps the set of enabled GUI elements and lets a camera's GUI layer draw and hit-test them.
 * Enabling or disabling an element only queues a change; GUILayer::Render applies the queue, takes
 * a snapshot of the elements, sorts it by depth and draws it. Layer hit tests read the applied set
 * without touching the queue. The set stores instance IDs, which are resolved to pointers at each
 * use. Cameras reach Render through the callback that InitializeClass installs and CleanupClass
 * removes.
 */
#include "engine/ui/imgui/GUIElement.h"

#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/GameObject.h"
#include "engine/core/Objects/Transform.h"
#include "engine/gfx/ScreenManager.h"
#include "engine/gfx/camera/Camera.h"
#include "engine/gfx/device/GfxDevice.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <set>
#include <utility>

namespace
{
struct GUIElementSet
{
    std::set<int32_t> ids;
    // (add, instance ID), in the order the elements were enabled and disabled.
    std::vector<std::pair<bool, int32_t>> pending;
};

GUIElementSet& ElementSet()
{
    static GUIElementSet set;
    return set;
}

// The class check comes before the static_cast, which would not itself notice an ID that belongs
// to some other kind of object.
GUIElement* GUIElementFromID(int32_t id)
{
    Nuvra::Object* object = Nuvra::Object::IDToPointer(id);
    if (!IsObjectDerivedFrom(object, GUIElement::kClassID))
        return nullptr;
    return static_cast<GUIElement*>(object);
}

bool OnCullingMask(const GUIElement& element, uint32_t mask)
{
    const Nuvra::GameObject* gameObject = element.GetGameObjectPtr();
    // The bound on the layer comes before the shift, because shifting a 32-bit value by 32 or more
    // is undefined. Layer 5 tests bit 5, the value 32.
    return gameObject != nullptr && gameObject->GetLayer() < 32 && (mask & (1u << gameObject->GetLayer())) != 0;
}
} // namespace

GUIElement::GUIElement(MemLabel label, ObjectCreationMode mode) : Behaviour(label, mode) {}

GUIElement::~GUIElement() = default;

void GUIElement::RegisterClassRecord()
{
    RegisterClassWithBase(kClassID, Behaviour::kClassID, &Behaviour::RegisterClassRecord, "GUIElement",
                          int32_t(sizeof(GUIElement)), nullptr, true);
}

void GUIElement::AddToManager()
{
    // Queued instead of inserted, so an element enabled during a draw cannot change the set in the
    // middle of a pass; it first appears in the next render.
    ElementSet().pending.emplace_back(true, GetInstanceID());
}

void GUIElement::RemoveFromManager()
{
    ElementSet().pending.emplace_back(false, GetInstanceID());
}

bool GUIElement::HitTest(float x, float y)
{
    const Rectf rect = GetScreenRect();
    // Half-open on both axes: x = 10 with width 20 accepts 10 up to but not including 30, so two
    // rectangles sharing an edge do not both take the point. A rectangle of zero width or height
    // takes none.
    return x >= rect.x && x < rect.x + rect.width && y >= rect.y && y < rect.y + rect.height;
}

float GUIElement::GetDepth() const
{
    const Nuvra::GameObject* gameObject = GetGameObjectPtr();
    const Nuvra::Transform* transform = gameObject != nullptr ? gameObject->GetTransformPtr() : nullptr;
    return transform != nullptr ? transform->GetLocalPosition().z : 0.0f;
}

void ApplyPendingGUIElementChanges()
{
    GUIElementSet& set = ElementSet();
    // Order matters when one element was toggled repeatedly: add, remove, add leaves it in the
    // set, while add, remove leaves it out. Inserting a present ID or erasing an absent one has no
    // effect.
    for (const auto& [add, id] : set.pending)
    {
        if (add)
            set.ids.insert(id);
        else
            set.ids.erase(id);
    }
    set.pending.clear();
}

std::vector<GUIElement*> GetGUIElements()
{
    std::vector<GUIElement*> elements;
    for (int32_t id : ElementSet().ids)
        if (GUIElement* element = GUIElementFromID(id))
            elements.push_back(element);
    return elements;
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
    Nuvra::Camera::SetGUILayerRenderer(
        [](Nuvra::Behaviour& layer, const Rectf& pixelRect) { static_cast<GUILayer&>(layer).Render(pixelRect); });
}

void GUILayer::CleanupClass()
{
    Nuvra::Camera::SetGUILayerRenderer(nullptr);
    // Both containers are emptied, since a leftover queue entry would enter the set at the next
    // render.
    ElementSet().ids.clear();
    ElementSet().pending.clear();
}

void GUILayer::Render(const Rectf& cameraRect)
{
    Nuvra::GameObject* gameObject = GetGameObjectPtr();
    if (!GetEnabled() || gameObject == nullptr || !gameObject->IsActiveInHierarchy())
        return;
    ApplyPendingGUIElementChanges();
    // Returns before the device's sRGB state is touched, so an empty set costs nothing more than
    // this.
    if (ElementSet().ids.empty())
        return;
    std::vector<GUIElement*> elements = GetGUIElements();
    // Ascending depth puts the highest z last, on top of the others; HitTest prefers the highest
    // depth to match.
    std::sort(elements.begin(), elements.end(),
              [](const GUIElement* a, const GUIElement* b) { return a->GetDepth() < b->GetDepth(); });
    const Nuvra::Camera* camera = gameObject->QueryComponent<Nuvra::Camera>();
    // Without a camera on the game object every mask bit is set, so no element is left out because
    // of its layer.
    const uint32_t mask = camera != nullptr ? camera->GetCullingMask() : ~0u;
    GfxDevice* device = IsGfxDeviceCreated() ? &GetGfxDevice() : nullptr;
    // Remembered so that the caller's setting can be put back after the draws.
    const bool sRGB = device != nullptr && device->GetSRGBWrite();
    if (device != nullptr)
        device->SetSRGBWrite(false);
    // By instance ID: a draw may destroy elements.
    for (GUIElement* element : elements)
    {
        const int32_t id = element->GetInstanceID();
        if (GUIElementFromID(id) == element && OnCullingMask(*element, mask))
            element->Draw(cameraRect);
    }
    if (device != nullptr)
        device->SetSRGBWrite(sRGB);
}

GUIElement* GUILayer::HitTest(float x, float y)
{
    Nuvra::GameObject* gameObject = GetGameObjectPtr();
    const Nuvra::Camera* camera = gameObject != nullptr ? gameObject->QueryComponent<Nuvra::Camera>() : nullptr;
    if (camera == nullptr)
        return nullptr;
    const Vector3f viewport = camera->ScreenToViewportPoint(Vector3f(x, y, 0.0f));
    // Written as a negated conjunction so that a NaN coordinate is rejected too, as every
    // comparison with NaN is false.
    if (!(viewport.x >= 0.0f && viewport.x < 1.0f && viewport.y >= 0.0f && viewport.y < 1.0f))
        return nullptr;
    const ScreenManager* screen = GetScreenManagerPtr();
    // The viewport fraction is scaled to the whole screen, the space of GetScreenRect: 0.25 on a
    // screen 800 wide gives 200. Without a screen manager the point becomes (0, 0).
    const float px = viewport.x * static_cast<float>(screen != nullptr ? screen->GetWidth() : 0);
    const float py = viewport.y * static_cast<float>(screen != nullptr ? screen->GetHeight() : 0);
    // Layer 2 takes no hits.
    const uint32_t mask = camera->GetCullingMask() & ~4u;
    GUIElement* hit = nullptr;
    float best = -std::numeric_limits<float>::infinity();
    for (int32_t id : ElementSet().ids)
    {
        GUIElement* element = GUIElementFromID(id);
        if (element == nullptr || !OnCullingMask(*element, mask) || !element->HitTest(px, py))
            continue;
        const float depth = element->GetDepth();
        // Strictly greater, with IDs visited in ascending order: of elements 12 and 40, both at
        // depth 3, 12 is found first and 40 does not replace it. Starting from minus infinity lets
        // any finite depth win, negative ones included.
        if (depth > best)
        {
            best = depth;
            hit = element;
        }
    }
    return hit;
}
