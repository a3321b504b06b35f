/*
 * Passes the four float channels through a Transfer inside one named field, and leaves the colour
 * untouched when that field is refused.
 */
#include "engine/core/Math/ColorTransfer.h"

#include "engine/core/Math/Color.h"
#include "engine/core/Objects/Transfer.h"

void TransferColorRGBAf(Transfer& transfer, const char* name, ColorRGBAf& color, uint32_t metaFlags)
{
    if (!transfer.BeginField(name, "ColorRGBA", metaFlags))
        return;
    TransferField(transfer, "r", color.r);
    TransferField(transfer, "g", color.g);
    TransferField(transfer, "b", color.b);
    TransferField(transfer, "a", color.a);
    transfer.EndField();
}
