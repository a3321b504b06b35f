// `GUIElement` (class 133 "GUIElement", abstract, base Behaviour): a screen-space element that a
// camera's GUI layer draws inside the camera's pixel rectangle and hit-tests by its screen
// rectangle. Enabled elements on active game objects are kept in one list, in the order they
// became active. `GUILayer` (class 92 "GUILayer", base Behaviour): the camera component whose
// `Render` draws that list. Main thread only.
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
    // When enabled on an active game object: every listed element draws inside the rectangle
    // (the camera calls this after it has rendered).
    void Render(const Rectf& cameraRect);
    // The last listed element whose screen rectangle holds the point, null when none.
    GUIElement* HitTest(float x, float y);

    static void RegisterClassRecord();
    // Cameras draw their enabled GUI layer after rendering from class initialization to clean-up.
    static void InitializeClass();
    static void CleanupClass();
};

// The enabled elements on active game objects.
const std::vector<GUIElement*>& GetGUIElements();
