// The mesh parts of prefabs, for fixtures and the demo: the engine assets a prefab's mesh renderers
// draw with (capsule meshes, unlit colour materials in the "Nuvra/Coloured" shader of our shader
// texts), made live and kept until the holder goes, and AddMeshRenderer, which gives a prefab
// node a mesh filter and a mesh renderer over them and lists the assets in the prefab, so that the
// UI bundle writer stores them with it. Needs the engine's graphics classes registered. Main
// thread.
#pragma once

#include <cstddef>
#include <cstdint>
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

class MeshPrefabAssets
{
public:
    // The capsules' tessellation: around, and rings per hemisphere.
    static constexpr int kCapsuleSegments = 12;
    static constexpr int kCapsuleRings = 4;
    static constexpr int kCapsuleVertexCount = 2 * (kCapsuleRings + 1) * (kCapsuleSegments + 1);

    MeshPrefabAssets() = default;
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
    // A capsule standing on its foot, `height` from foot to crown; null when it cannot be made.
    // Asked again by the same name, it answers the one made.
    Mesh* Capsule(const std::string& name, float radius, float height);

private:
    Nuvra::Object* Named(const std::string& name, int32_t classID) const;
    Shader* BuiltinShader(const char* file, const char* name, Shader*& made);
    Nuvra::Material* ColourIn(Shader* shader, const std::string& name, const uint8_t (&rgb)[3]);

    std::vector<int32_t> m_Made;
    Shader* m_Coloured = nullptr;
    Shader* m_Unit = nullptr;
};

// Adds a mesh filter over the mesh and a mesh renderer with the material to the prefab's node,
// and lists the mesh, the material and its shader in the prefab's assets. False (nothing added)
// when the node is not in the prefab or the mesh or material is null.
bool AddMeshRenderer(UIPrefabSpec& prefab, size_t node, Mesh* mesh, Nuvra::Material* material);
