// The mesh parts of prefabs, for fixtures and the demo: the engine assets a prefab's mesh renderers
// draw with (capsule and plane meshes, unlit colour materials in the "Nuvra/Coloured" shader of our shader
// texts, the skinned humanoid with its avatar, clips and battle unit controller), made live and
// kept until the holder goes; AddMeshRenderer, which gives a prefab node a mesh filter and a mesh
// renderer over them, and AddSkinnedHumanoid, which gives it an Animator and a skinned mesh
// renderer over the humanoid, list the assets in the prefab, so that the UI bundle writer stores
// them with it. Needs the engine's graphics classes registered. Main
// thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class Mesh;
class Shader;
namespace Nuvra
{
class Material;
class Object;
}
struct UIPrefabSpec;
namespace animationfixtures
{
struct SkinnedHumanoidAssets;
}

class MeshPrefabAssets
{
public:
    // The capsules' tessellation: around, and rings per hemisphere.
    static constexpr int kCapsuleSegments = 12;
    static constexpr int kCapsuleRings = 4;
    static constexpr int kCapsuleVertexCount = 2 * (kCapsuleRings + 1) * (kCapsuleSegments + 1);

    MeshPrefabAssets();
    ~MeshPrefabAssets();
    MeshPrefabAssets(const MeshPrefabAssets&) = delete;
    MeshPrefabAssets& operator=(const MeshPrefabAssets&) = delete;

    // The unlit colour shader, made on first use; null when it cannot be made.
    Shader* ColouredShader();
    // A material of that colour (RGB, opaque) in the unlit colour shader; null when it cannot be made.
    // Asked again by the same name, it answers the one made (so prefabs share it).
    Nuvra::Material* Colour(const std::string& name, const uint8_t (&rgb)[3]);
    // The same in the battle unit shader ("Nuvra/BattleUnit": depth-tested and written, with its
    // tint, highlight colour and highlight strength at their resting values).
    Nuvra::Material* UnitColour(const std::string& name, const uint8_t (&rgb)[3]);
    // The same shader for the models the windows' model slots show: the colour in the tint and the
    // resting grey (189) in the main colour, which the slots set to that grey as they park or
    // release a model, so the model keeps its colour. Asked again by the same name, it answers
    // the one made.
    Nuvra::Material* SlotUnitColour(const std::string& name, const uint8_t (&rgb)[3]);
    // The same in the world's lit shader ("Nuvra/WorldCell": the vertex colour times "_Color"
    // times "_MainTex", lit by the ambient and the main directional light).
    Nuvra::Material* LitColour(const std::string& name, const uint8_t (&rgb)[3]);
    // A capsule standing on its foot, `height` from foot to crown; null when it cannot be made.
    // Asked again by the same name, it answers the one made.
    Mesh* Capsule(const std::string& name, float radius, float height);
    // A square plane in the x-z plane facing +y, `size` on a side, centred on the origin, in
    // `cells` x `cells` quads; null when it cannot be made. Asked again by the same name, it
    // answers the one made.
    Mesh* Plane(const std::string& name, float size, int cells);
    // The skinned humanoid with the battle unit controller (its avatar, mesh, seven clips and
    // controller), made on first use; null when it cannot be made.
    const animationfixtures::SkinnedHumanoidAssets* BattleHumanoid();

private:
    Nuvra::Object* Named(const std::string& name, int32_t classID) const;
    Mesh* NewMesh(const std::string& name);
    Shader* BuiltinShader(const char* file, const char* name, Shader*& made);
    Nuvra::Material* ColourIn(Shader* shader, const std::string& name, const uint8_t (&rgb)[3]);

    std::vector<int32_t> m_Made;
    Shader* m_Coloured = nullptr;
    Shader* m_Unit = nullptr;
    Shader* m_Lit = nullptr;
    std::unique_ptr<animationfixtures::SkinnedHumanoidAssets> m_Humanoid;
    bool m_HumanoidFailed = false;
};

// Adds a mesh filter over the mesh and a mesh renderer with the material to the prefab's node,
// and lists the mesh, the material and its shader in the prefab's assets. False (nothing added)
// when the node is not in the prefab or the mesh or material is null.
bool AddMeshRenderer(UIPrefabSpec& prefab, size_t node, Mesh* mesh, Nuvra::Material* material);

// Adds an Animator over the humanoid's avatar and controller and a skinned mesh renderer of its
// mesh with the material to the prefab's node (the skin follows the Animator's skeleton), and
// lists the humanoid's assets, the material and its shader in the prefab's assets. False (nothing
// added) when the node is not in the prefab or the humanoid or material is null.
bool AddSkinnedHumanoid(UIPrefabSpec& prefab, size_t node, const animationfixtures::SkinnedHumanoidAssets* humanoid,
                        Nuvra::Material* material);
