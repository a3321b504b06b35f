// `GUIElement` (class 133 "GUIElement", abstract, base Behaviour): a screen-space element that a
// camera's GUI layer draws inside the camera's pixel rectangle and hit-tests by its screen
// rectangle. The enabled elements on active game objects form one set of instance IDs (ascending);
// enabling and disabling queue an add or a remove, applied in order at the start of each layer
// render, so the hit test sees the set as the last render left it, and an element destroyed in
// between is skipped by ID. `GUILayer` (class 92 "GUILayer", base Behaviour): the camera component
// whose `Render` draws the set back to front by depth (the transform's local z) on the layers of
// the camera's culling mask, and whose `HitTest` answers the front-most element under a screen
// point (never one on layer 2; equal depths: the lower instance ID). Main thread only.
#pragma once

#include "engine/core/Math/Rectf.h"
#include "engine/core/Objects/Behaviour.h"

#include <vector>

class GUIElement : public Nuvra::Behaviour
{
public:
    static constexpr int32_t kClassID = 133;

    GUIElement(MemLabel label, ObjectCreationMode mode);
    ~GUIElement() override;

    int32_t GetClassID() const override { return kClassID; }
    // Draws the element inside the camera's pixel rectangle.
    virtual void Draw(const Rectf& cameraRect) = 0;
    // The element's rectangle in screen pixels.
    virtual Rectf GetScreenRect() = 0;
    // Whether the screen rectangle holds the point (left and bottom edges inside).
    bool HitTest(float x, float y);
    // The transform's local z; 0 without a game object.
    float GetDepth() const;

    void AddToManager() override;
    void RemoveFromManager() override;

    static void RegisterClassRecord();
};

class GUILayer : public Nuvra::Behaviour
{
public:
    static constexpr int32_t kClassID = 92;

    GUILayer(MemLabel label, ObjectCreationMode mode);
    ~GUILayer() override;

    int32_t GetClassID() const override { return kClassID; }
    void AddToManager() override {}
    void RemoveFromManager() override {}
    // When enabled on an active game object: applies the queued changes, then every element of
    // the set on a layer of the camera's culling mask draws inside the rectangle, lowest depth
    // first, with sRGB writes off (the camera calls this after it has rendered).
    void Render(const Rectf& cameraRect);
    // The element under the screen point (pixels), null outside the camera's viewport or when
    // none.
    GUIElement* HitTest(float x, float y);

    static void RegisterClassRecord();
    // Cameras draw their enabled GUI layer after rendering from class initialization to clean-up.
    static void InitializeClass();
    static void CleanupClass();
};

// Applies the queued adds and removes in order.
void ApplyPendingGUIElementChanges();
// The live elements of the set, by instance ID.
std::vector<GUIElement*> GetGUIElements();
