// `BuiltinResourcesWriter`: writes the engine's built-in resources file ("nuvra default
// resources") from our own shader texts: the error shader ("Internal-ErrorShader.shader"), the
// clear shader with its 8 passes ("Internal-Clear.shader"), the blit copy
// ("Internal-BlitCopy.shader"), the screen-space shadow collection
// ("Internal-PrePassCollectShadows.shader"), the camera's depth-normals shader
// ("Camera-DepthNormalTexture.shader"), a "Standard" shader (with a shadow-caster pass), the
// default sprite shader
// ("Sprites-Default.shader") and the text shader ("Font.shader"), each at the path ID the
// built-in resource table gives its name ("Standard" at 46, a path of its own), and the default
// sprite material ("Sprites-Default.mat") of that shader; the depth-normals combine shader and
// the render paths' lighting shaders (deferred shading, deferred reflections, light pre-pass);
// the terrain's diffuse shaders ("Terrain-Diffuse.shader", "Terrain-Diffuse-AddPass.shader" and
// "Diffuse.shader" for the base map) and its three detail shaders ("TerrainEngine-Details-*");
// the meshes "Cube.fbx", "icosphere.fbx", "icosahedron.fbx" and "pyramid.fbx" made in code; and,
// when the text classes are registered and DejaVu Sans is installed, the built-in font
// "Arial.ttf" (the font of `MakeBuiltinArialFont`, a blank glyph texture and its material of the
// text shader). The shaders are made as live objects
// holding their texts (not parsed here), so the caller can name them in a `ScriptMapper` and
// point other files at them. Other writers add their objects (the default GUI skin of
// tools/imgui) with `AddObject`.
//
// One writer per use, on the main thread of a process with the engine's classes registered; the
// shaders it made are destroyed with it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class ScriptMapper;
class Shader;

class BuiltinResourcesWriter
{
public:
    struct Entry
    {
        // The built-in resource name ("Internal-Clear.shader" ...; "Standard.shader").
        std::string resourceName;
        // The name the shader text declares ("Hidden/Internal-Clear" ...).
        std::string shaderName;
        int64_t pathID;
        int32_t instanceID;
        // For a script behaviour: the path ID of its script in this file (0: not one).
        int64_t scriptPathID = 0;
    };

    // The path the persistent manager knows the file under (remapped to the data folder).
    static constexpr const char* kResourceFilePath = "Library/nuvra default resources";
    static constexpr const char* kFileName = "nuvra default resources";

    // Makes the shaders; `IsValid` is false when the shader class is not registered.
    BuiltinResourcesWriter();
    ~BuiltinResourcesWriter();
    BuiltinResourcesWriter(const BuiltinResourcesWriter&) = delete;
    BuiltinResourcesWriter& operator=(const BuiltinResourcesWriter&) = delete;

    bool IsValid() const { return !m_Entries.empty(); }
    // The shaders.
    const std::vector<Entry>& GetEntries() const { return m_Entries; }
    // The meshes ("shaderName" holds the mesh's name).
    const std::vector<Entry>& GetMeshes() const { return m_Meshes; }
    // The materials ("shaderName" is their shader's).
    const std::vector<Entry>& GetMaterials() const { return m_Materials; }
    // The other objects (the built-in font and its texture; "shaderName" empty).
    const std::vector<Entry>& GetAssets() const { return m_Assets; }
    // The objects others added.
    const std::vector<Entry>& GetAddedObjects() const { return m_Added; }
    // Adds an object made elsewhere (its maker keeps it alive until `Write` and destroys it) at a
    // path ID; its references into this file are kept. A script behaviour is stored under the
    // type of its script, at `scriptPathID` and added here too.
    void AddObject(const std::string& resourceName, int64_t pathID, int32_t instanceID, int64_t scriptPathID = 0);
    // Adds every shader to the map under the name its text declares.
    void NameShaders(ScriptMapper& mapper) const;
    // The file with every shader, material and asset at its path ID. False with `error` set when it cannot be written
    // whole (or there are no shaders).
    bool Write(const std::string& path, std::string& error) const;

private:
    void MakeBuiltinFont(Shader& shader, const char* shaderName);

    std::vector<Entry> m_Entries;
    std::vector<Entry> m_Materials;
    std::vector<Entry> m_Meshes;
    std::vector<Entry> m_Assets;
    std::vector<Entry> m_Added;
};
