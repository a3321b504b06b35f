// The built-in shader parameter names: the values the engine sets itself (lights, camera,
// time, fog, shadows, standard matrices, default textures) under fixed names, in four tables of
// (name, index): instance matrices (6), vectors (116 plus aliases), matrices (17 plus aliases)
// and textures (24). The index is the value's place in a device's built-in values. Lookups
// compare names exactly (case-sensitive).
//
// One global object, created on first use (or by `Init`) and freed by `Cleanup`. The property
// name registry reaches the vector, matrix and texture tables through the implementation of
// `BuiltinShaderNameTables` that `InstallBuiltinShaderNameTables` installs, so built-in names get
// tagged property ids. Main thread only.
#pragma once

struct BuiltinMatrixBinding;

class BuiltinShaderParamNames
{
public:
    static void Init();
    static void Cleanup();
};

bool FindBuiltinInstanceMatrix(const char* name, int* outIndex);
bool FindBuiltinVector(const char* name, int* outIndex);
bool FindBuiltinMatrix(const char* name, int* outIndex);
bool FindBuiltinTexture(const char* name, int* outIndex);

// The name at a position of each table's declared list (before aliases); null out of range.
const char* GetBuiltinInstanceMatrixName(int index);
const char* GetBuiltinVectorName(int index);
const char* GetBuiltinMatrixName(int index);
const char* GetBuiltinTextureName(int index);

// When name is an instance matrix, sets its record among the six `bindings` and returns true.
bool BindBuiltinInstanceMatrix(BuiltinMatrixBinding* bindings, const char* name, int index, int rows, int columns,
                               int constantBufferWord);

// Hands the vector, matrix and texture tables to the shader property name registry; call before
// the runtime statics are created.
void InstallBuiltinShaderNameTables();
