// Transfer functions of the maths value types: each visits one value as a field of its owner
// through the `Transfer` visitor (every kind: streamed read and write, byte-swapped read, type
// tree, safe read, remap). Vectors and quaternions carry their components as "float" fields
// "x", "y", "z", "w"; a `Matrix4x4f` carries "e00" ... "e33" row by row ("e" then row and column),
// while memory holds it column by column. A `Rectf` is a "Rectf" of version 2 with the "float"
// fields "x", "y", "width", "height".
//
// The node of a vector or quaternion gets `kTransferMetaCompactValue` added to the meta flags its
// owner gives; a matrix node does not. A field the safe reader does not find is left unchanged.
// Any thread may run them on values it owns.
#pragma once

#include <cstdint>

class Transfer;
class Matrix4x4f;
struct Quaternionf;
struct Rectf;
struct Vector2f;
struct Vector3f;
struct Vector4f;

// Meta flag of the type-tree node of a small value written on one line (vectors, quaternions,
// and the transform and rect-transform vectors that take it from their owners).
constexpr uint32_t kTransferMetaCompactValue = 0x200000;

void TransferVector2f(Transfer& transfer, const char* name, Vector2f& value, uint32_t metaFlags = 0);
void TransferVector3f(Transfer& transfer, const char* name, Vector3f& value, uint32_t metaFlags = 0);
void TransferVector4f(Transfer& transfer, const char* name, Vector4f& value, uint32_t metaFlags = 0);
void TransferQuaternionf(Transfer& transfer, const char* name, Quaternionf& value, uint32_t metaFlags = 0);
void TransferMatrix4x4f(Transfer& transfer, const char* name, Matrix4x4f& value, uint32_t metaFlags = 0);
void TransferRectf(Transfer& transfer, const char* name, Rectf& rect);
