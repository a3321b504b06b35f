/*
 * Passes the components of the maths value types to a `Transfer` visitor as named fields. Each
 * function opens a node with `BeginField`, visits the components in a fixed order and closes the
 * node with `EndField`. When `BeginField` returns false the function leaves at once, visiting no
 * component and not calling `EndField`. No state is kept between calls.
 */
#include "engine/core/Math/MathTransfers.h"

#include "engine/core/Math/Matrix4x4f.h"
#include "engine/core/Math/Quaternionf.h"
#include "engine/core/Math/Rectf.h"
#include "engine/core/Math/Vector2f.h"
#include "engine/core/Math/Vector3f.h"
#include "engine/core/Math/Vector4f.h"
#include "engine/core/Objects/Transfer.h"

namespace
{
// Field names "e<row><column>" in stream order (row by row).
constexpr const char* kMatrixFieldNames[16] = {
    "e00", "e01", "e02", "e03", "e10", "e11", "e12", "e13",
    "e20", "e21", "e22", "e23", "e30", "e31", "e32", "e33",
};
} // namespace

void TransferVector2f(Transfer& transfer, const char* name, Vector2f& value, uint32_t metaFlags)
{
    // The compact flag is OR-ed in, so the flags given by the owner are kept beside it.
    if (!transfer.BeginField(name, "Vector2f", metaFlags | kTransferMetaCompactValue))
        return;
    TransferField(transfer, "x", value.x);
    TransferField(transfer, "y", value.y);
    transfer.EndField();
}

void TransferVector3f(Transfer& transfer, const char* name, Vector3f& value, uint32_t metaFlags)
{
    if (!transfer.BeginField(name, "Vector3f", metaFlags | kTransferMetaCompactValue))
        return;
    TransferField(transfer, "x", value.x);
    TransferField(transfer, "y", value.y);
    TransferField(transfer, "z", value.z);
    transfer.EndField();
}

void TransferVector4f(Transfer& transfer, const char* name, Vector4f& value, uint32_t metaFlags)
{
    if (!transfer.BeginField(name, "Vector4f", metaFlags | kTransferMetaCompactValue))
        return;
    TransferField(transfer, "x", value.x);
    TransferField(transfer, "y", value.y);
    TransferField(transfer, "z", value.z);
    TransferField(transfer, "w", value.w);
    transfer.EndField();
}

// The components pass through as they are, without normalising, so a quaternion read here is only
// as close to unit length as the stored one. `QuaternionToMatrix3x3` does not correct that later.
void TransferQuaternionf(Transfer& transfer, const char* name, Quaternionf& value, uint32_t metaFlags)
{
    if (!transfer.BeginField(name, "Quaternionf", metaFlags | kTransferMetaCompactValue))
        return;
    TransferField(transfer, "x", value.x);
    TransferField(transfer, "y", value.y);
    TransferField(transfer, "z", value.z);
    TransferField(transfer, "w", value.w);
    transfer.EndField();
}

void TransferMatrix4x4f(Transfer& transfer, const char* name, Matrix4x4f& value, uint32_t metaFlags)
{
    if (!transfer.BeginField(name, "Matrix4x4f", metaFlags))
        return;
    for (int row = 0; row < 4; ++row)
    {
        // The name index runs by row while `Get` finds the element in column-major memory: row 1,
        // column 2 takes name 6, "e12", and m_Data[9]. `Get` yields a reference here, so a read
        // stores straight into the matrix.
        for (int column = 0; column < 4; ++column)
            TransferField(transfer, kMatrixFieldNames[row * 4 + column], value.Get(row, column));
    }
    transfer.EndField();
}

void TransferRectf(Transfer& transfer, const char* name, Rectf& rect)
{
    if (!transfer.BeginField(name, "Rectf", 0))
        return;
    transfer.SetVersion(2);
    TransferField(transfer, "x", rect.x);
    TransferField(transfer, "y", rect.y);
    TransferField(transfer, "width", rect.width);
    TransferField(transfer, "height", rect.height);
    transfer.EndField();
}
