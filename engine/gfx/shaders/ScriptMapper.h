// `ScriptMapper` (class 94 "ScriptMapper", base GlobalGameManager 6; manager-context slot 4): the
// project's map from shaders to their names, and the lookups by name that scripts, materials and
// the shader build use. Names compare byte by byte, letter case and leading spaces included; a
// name no shader has is retried once with the replacement of a legacy shader name (" Diffuse" and
// "Diffuse" both become "Legacy Shaders/Diffuse").
//
// Serialized form: "m_Shaders" ("NameToObjectMap": "m_ObjectToName", a "map" of "pair" of
// "first" "PPtr<Shader>" and "second" "string"), then "m_PreloadShaders" ("bool", not aligned).
// The map is left out when the transfer carries `kTransferSkipShaderMap` while the manager's
// "m_PreloadShaders" is false. Reading rebuilds the name index from the map; a pointer stored
// twice keeps its first name.
//
// Owned by the object registry, loaded with the global managers; main thread only. Resolving a
// pointer may load its shader.
#pragma once

#include "engine/core/Containers/DynamicArray.h"
#include "engine/core/Objects/GlobalGameManager.h"

#include <cstdint>
#include <map>
#include <string>

class Shader;

class ScriptMapper : public Nuvra::GlobalGameManager
{
public:
    static constexpr int32_t kClassID = 94;
    // With "m_PreloadShaders" false, a transfer carrying this flag leaves the shader map out.
    static constexpr uint32_t kTransferSkipShaderMap = 0x2000000;

    ScriptMapper(MemLabel label, ObjectCreationMode mode);
    ~ScriptMapper() override;

    int32_t GetClassID() const override { return kClassID; }
    void TransferFields(Transfer& transfer) override;

    // The shader registered under the name: among several, the last one whose hide flags are not
    // all of 61 (a hidden one only when it resolves first). Null when none resolves.
    Shader* FindInNameIndex(const std::string& name) const;
    // `FindInNameIndex`, then once more with the legacy replacement of the name.
    Shader* FindShader(const std::string& name) const;
    // The replacement of a legacy shader name, or null.
    static const char* GetLegacyShaderReplacement(const std::string& name);
    // The shader a shader's text names. `listOnly` (a baked shader): only among `dependencies`,
    // by parsed name or the name's legacy replacement. Otherwise through the manager of slot 4,
    // and the shader found is appended to `dependencies` (when given) unless already there.
    // Pending parses of the shaders walked are run; the parser's current name is kept.
    static Shader* FindShaderForDependency(const std::string& name, DynamicArray<int32_t>* dependencies,
                                           bool listOnly);

    // Registers a shader under a name (a pointer already present keeps its first name) and
    // updates the index.
    void AddShader(int32_t shaderInstanceID, const std::string& name);
    const std::map<int32_t, std::string>& GetObjectToName() const { return m_ObjectToName; }
    bool GetPreloadShaders() const { return m_PreloadShaders; }
    void SetPreloadShaders(bool preload) { m_PreloadShaders = preload; }

    // Registers GlobalGameManager first when needed.
    static void RegisterClassRecord();

private:
    void RebuildNameIndex();

    bool m_PreloadShaders = false;
    std::map<int32_t, std::string> m_ObjectToName;
    std::multimap<std::string, int32_t> m_NameIndex;
};

// The manager of slot 4, or null before the global managers are loaded.
ScriptMapper* GetScriptMapper();
