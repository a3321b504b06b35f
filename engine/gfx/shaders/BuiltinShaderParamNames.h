// The built-in shader parameter names: the values the engine sets itself (lights, camera,
// time, fog, shadows, standard matrices, default textures) under fixed names, in three tables of
// (name, index): vectors (116 plus aliases), matrices (17 plus aliases) and textures (24); the
// six instance matrices are the device's (engine/gfx/device/BuiltinInstanceMatrixNames.h). The index is the value's place in a device's built-in values. Lookups
// compare names exactly (case-sensitive).
//
// One global object, created on first use (or by `Init`) and freed by `Cleanup`. The property
// name registry reaches the vector, matrix and texture tables through the implementation of
// `BuiltinShaderNameTables` that `InstallBuiltinShaderNameTables` installs, so built-in names get
// tagged property ids. Main thread only.
#pragma once

class BuiltinShaderParamNames
{
public:
    static void Init();
    static void Cleanup();
};

bool FindBuiltinVector(const char* name, int* outIndex);
bool FindBuiltinMatrix(const char* name, int* outIndex);
bool FindBuiltinTexture(const char* name, int* outIndex);

// The name at a position of each table's declared list (before aliases); null out of range.
const char* GetBuiltinVectorName(int index);
const char* GetBuiltinMatrixName(int index);
const char* GetBuiltinTextureName(int index);

// Hands the vector, matrix and texture tables to the shader property name registry; call before
// the runtime statics are created.
void InstallBuiltinShaderNameTables();
