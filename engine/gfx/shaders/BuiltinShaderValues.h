// Writing the device's built-in shader values: vectors, matrices and texture slots, looked up by
// their built-in names. Names that are not built-in are ignored. Main thread only; without a
// device the built-in values are not written.
#pragma once

#include <cstdint>

class Matrix4x4f;
struct Vector4f;

void SetBuiltinVectorValue(const char* name, const Vector4f& value);
// The same by property ID: an ID tagged as a built-in vector names its table index (other IDs
// are ignored), which spares the name look-up of callers that keep the ID.
void SetBuiltinVectorValueByID(int32_t id, const Vector4f& value);
void SetBuiltinMatrixValue(const char* name, const Matrix4x4f& value);
// The device's built-in vector (0 when no device or the name is not built-in).
Vector4f GetBuiltinVectorValue(const char* name);
// The device's built-in texture slot of a name (texture ID and dimension code).
void SetBuiltinTextureValue(const char* name, uint32_t textureID, int dimension);
