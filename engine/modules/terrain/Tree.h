// `Tree` (class 193 "Tree", base Component): the component a tree prefab carries next to its
// renderer. It names the tree's wind parameter asset and, each time a camera is about to draw one
// of its game object's renderers ("OnWillRenderObject"), writes the wind the tree shaders read
// into that renderer's property block: with an asset and a material that asks for wind, the full
// tree wind (updated once per frame time by the first tree of its LOD group that shares the
// asset, the master; the others copy the master's block), else the wind zones' vector "_Wind" in
// the tree's local space. The terrain's tree renderer reads the asset of a prefab's `Tree`.
//
// Stored form: the Component fields, "m_SpeedTreeWindAsset" (PPtr<SpeedTreeWindAsset>). Main
// thread only.
#pragma once

#include "engine/core/Objects/Component.h"
#include "engine/modules/terrain/wind/SpeedTreeWindManager.h"

#include <cstdint>

namespace Nuvra
{
class Tree : public Component
{
public:
    static constexpr int32_t kClassID = 193;

    Tree(MemLabel label, ObjectCreationMode mode);
    ~Tree() override;
    int32_t GetClassID() const override { return kClassID; }
    void TransferFields(Transfer& transfer) override;
    // The renderers of the game object send "OnWillRenderObject".
    uint32_t GetSupportedMessages() override { return 16; }
    void WillDestroyComponent() override;
    void Deactivate(int operation) override;
    void CleanupBeforeDestroy() override;

    int32_t GetWindAssetID() const { return m_SpeedTreeWindAsset; }
    void SetWindAssetID(int32_t id) { m_SpeedTreeWindAsset = id; }
    float GetLastWindUpdate() const { return m_LastWindUpdate; }
    const SpeedTreeWindPhases& GetWindPhases() const { return m_WindPhases; }
    SpeedTreeLocalWind* GetLocalWind() const { return m_LocalWind; }

    // The message handler: the wind values of the game object's renderer.
    void OnWillRenderObject();
    // The tree wind of the game object's renderer; whether the wind is enabled.
    bool SetupSpeedTreeWind(SpeedTreeWindAsset& asset);
    // Clears the mesh renderer's wind state and releases the local wind (once).
    void WillBeDestroyed();

    static void RegisterClassRecord();
    // Registers the "OnWillRenderObject" handler.
    static void InitializeClass();

private:
    int32_t m_SpeedTreeWindAsset = 0;
    float m_LastWindUpdate = -1.0f;
    SpeedTreeLocalWind* m_LocalWind = nullptr;
    SpeedTreeWindPhases m_WindPhases;
    bool m_Destroyed = false;
};
} // namespace Nuvra
