// `MeshFilter` (class 33 "MeshFilter", base Component): holds the reference to the `Mesh` a game
// object shows and hands it to the `MeshRenderer` of the same game object, at load, whenever the
// mesh is set and when a component is added later ("OnDidAddComponent"). Stored data naming the
// field "m_LodMesh" loads into "m_Mesh". Main thread only.
#pragma once

#include "engine/core/Objects/Component.h"

class Mesh;

class MeshFilter : public Nuvra::Component
{
public:
    static constexpr int32_t kClassID = 33;

    MeshFilter(MemLabel label, ObjectCreationMode mode);
    ~MeshFilter() override;

    // The component's post-load, then `AssignMeshToRenderers`.
    void OnAfterLoad(int mode) override;
    int32_t GetClassID() const override { return kClassID; }
    // The Component fields, then "m_Mesh" (PPtr<Mesh>, meta flags 2048).
    void TransferFields(Transfer& transfer) override;

    int32_t GetSharedMeshID() const { return m_Mesh; }
    // Stores the mesh, then `AssignMeshToRenderers`.
    void SetSharedMesh(int32_t meshID);
    void SetSharedMesh(Mesh* mesh);
    // The mesh private to this filter (copied from the shared mesh the first time); the filter's
    // mesh becomes that copy.
    Mesh* GetInstantiatedMesh();
    // The first `MeshRenderer` (exactly class 23) of the game object gets the mesh when its mesh
    // differs. Nothing when detached.
    void AssignMeshToRenderers();

    static void RegisterClassRecord();
    // "OnDidAddComponent" and the old field name "m_LodMesh".
    static void InitializeClass();

private:
    int32_t m_Mesh;
};
