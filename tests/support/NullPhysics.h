// `NullPhysics`: a physics interface whose every operation does nothing and answers zero or null,
// for tests that install one and override only what they observe. One thread.
#pragma once

#include "engine/core/Interfaces/IPhysics.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// Holds no state: a value given to a setter is dropped and the matching getter doesn't give it
// back. A test that needs a round trip overrides both.
class NullPhysics : public IPhysics
{
public:
    void SetRigidbodyState(Rigidbody&, const RigidbodyState&) override {}
    // Leaves the caller's state as it was, so the caller must initialise it before reading it.
    void GetRigidbodyState(const Rigidbody&, RigidbodyState&) override {}
    Vector3f GetRigidbodyVelocity(const Rigidbody&, const Vector3f&) override { return Vector3f(0, 0, 0); }
    Vector3f GetGravity() override { return Vector3f(0, 0, 0); }
    void SetCapsuleColliderHeight(CapsuleCollider&, float) override {}
    void* ConvertCollisionForScripts(const void*) override { return nullptr; }
    int32_t GetColliderMaterialID(const Collider&) override { return 0; }
    int32_t GetMeshColliderMeshID(const MeshCollider&) override { return 0; }
    // The creating calls give null, so there is nothing to own and the release calls below can
    // ignore their argument.
    void* CookMesh(Mesh&, int) override { return nullptr; }
    void* CreateKitMeshFromMesh(Mesh&, bool, const Matrix4x4f&, int) override { return nullptr; }
    // The output vector is not cleared; bytes already in it stay.
    void CookMeshForPlatform(Mesh&, bool, int, std::vector<uint8_t>&) override {}
    void* CreateMeshFromCookedData(bool, const uint8_t*, size_t) override { return nullptr; }
    void ReleaseTriangleMesh(void*) override {}
    void ReleaseConvexMesh(void*) override {}
    void* CreateHeightField(const HeightFieldDescription&) override { return nullptr; }
    void ReleaseHeightField(void*) override {}
    void FeedClothSkinning(Nuvra::Component&, const uint8_t*, const uint8_t*, const uint8_t*, size_t, bool) override {}
};
