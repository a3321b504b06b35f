// Test environment of the canvas tests: the core, graphics and canvas classes and the canvas
// manager, once per process, and the canvas classes' message handlers; a scene helper that makes UI
// game objects (with a RectTransform) and quad meshes and destroys them at the end.
#pragma once

#include "engine/core/Objects/AddComponent.h"
#include "engine/core/Objects/DestroyObject.h"
#include "engine/core/Objects/GameObject.h"
#include "engine/core/Objects/RectTransform.h"
#include "engine/core/Objects/Transform.h"
#include "engine/gfx/mesh/Mesh.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/CanvasClassRegistration.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "engine/ui/canvas/CanvasManager.h"
#include "engine/ui/canvas/CanvasRenderer.h"
#include "tests/engine/gfx/renderers/RendererTestSupport.h"

#include <vector>

// A rebuild of the message masks takes only the handlers registered since the one before, so a
// fixture of the same process that rebuilds them for its own class (the text mesh's) drops the
// canvas classes' handlers: they are registered again whenever the masks lack them.
inline void RegisterCanvasMessageHandlers()
{
    if (HandlesMessage(UI::Canvas::kClassID, kOnCanvasHierarchyChanged.messageID))
        return;
    UI::RectTransform::InitializeClass();
    UI::CanvasRenderer::InitializeClass();
    UI::CanvasGroup::InitializeClass();
    UI::Canvas::InitializeClass();
    BuildMessageMasks();
}

inline void EnsureCanvasTestEnvironment()
{
    static bool ready = false;
    if (ready)
    {
        RegisterCanvasMessageHandlers();
        return;
    }
    if (FindClassByID(UI::Canvas::kClassID) == nullptr)
        RegisterCanvasClassCallbacks();
    EnsureRendererTestEnvironment();
    UI::InitializeCanvasBatchProperties();
    UI::CanvasManager::Create();
    RegisterCanvasMessageHandlers();
    ready = true;
}

class CanvasTestScene
{
public:
    CanvasTestScene() { EnsureCanvasTestEnvironment(); }
    ~CanvasTestScene()
    {
        for (auto it = m_Objects.rbegin(); it != m_Objects.rend(); ++it)
            if (Nuvra::Object* object = Nuvra::Object::IDToPointer(*it))
                DestroyObjectHighLevel(object, true);
    }

    // A game object with a RectTransform, under `parent` when given.
    Nuvra::GameObject& Make(const char* name, Nuvra::GameObject* parent = nullptr)
    {
        Nuvra::GameObject* go = CreateGameObjectWithHideFlags(name, true, 0, nullptr);
        AddComponentWithClassID(*go, UI::RectTransform::kClassID, nullptr, nullptr, nullptr);
        if (parent != nullptr)
            go->GetTransform().SetParent(&parent->GetTransform(), kLocalPositionStays);
        m_Objects.push_back(go->GetInstanceID());
        return *go;
    }
    template <class T>
    T& Add(Nuvra::GameObject& go)
    {
        return *static_cast<T*>(AddComponentWithClassID(go, T::kClassID, nullptr, nullptr, nullptr));
    }
    // A quad over [x0, x1] x [y0, y1] at z 0 with UVs 0..1.
    Mesh& Quad(float x0, float y0, float x1, float y1)
    {
        auto* mesh = static_cast<Mesh*>(Nuvra::Object::Produce(Mesh::kClassID, 0, kMemGeometry, kCreateObjectDefault));
        const Vector3f positions[4] = {{x0, y0, 0}, {x0, y1, 0}, {x1, y1, 0}, {x1, y0, 0}};
        const Vector2f uvs[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        const uint16_t indices[6] = {0, 1, 2, 2, 3, 0};
        mesh->SetVertices(positions, 4);
        mesh->SetUv(0, uvs, 4);
        mesh->SetSubMeshIndices16(indices, 6, 0, kPrimitiveTriangles);
        mesh->RecalculateBounds();
        m_Objects.push_back(mesh->GetInstanceID());
        return *mesh;
    }
    // An element under `parent` drawing a quad with the material.
    UI::CanvasRenderer& Element(Nuvra::GameObject& parent, float x0, float y0, float x1, float y1, int32_t material,
                                const char* name = "element")
    {
        Nuvra::GameObject& go = Make(name, &parent);
        UI::CanvasRenderer& renderer = Add<UI::CanvasRenderer>(go);
        renderer.SetMesh(&Quad(x0, y0, x1, y1));
        renderer.SetMaterialCount(1);
        renderer.SetMaterial(material, 0);
        return renderer;
    }
    void Keep(int32_t instanceID) { m_Objects.push_back(instanceID); }

private:
    std::vector<int32_t> m_Objects;
};
