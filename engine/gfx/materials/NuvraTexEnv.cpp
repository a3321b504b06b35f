/*
 * Gives a texture slot its defaults and passes its three fields through a transfer, with one field
 * order for reading and writing.
 */
#include "engine/gfx/materials/NuvraTexEnv.h"

#include "engine/core/Math/MathTransfers.h"
#include "engine/core/Objects/PPtr.h"
#include "engine/core/Objects/Transfer.h"

NuvraTexEnv::NuvraTexEnv() : m_Texture(0), m_Scale(1.0f, 1.0f), m_Offset(0.0f, 0.0f)
{
}

void NuvraTexEnv::TransferFields(Transfer& transfer)
{
    TransferPPtr(transfer, "m_Texture", "PPtr<Texture>", m_Texture);
    TransferVector2f(transfer, "m_Scale", m_Scale);
    TransferVector2f(transfer, "m_Offset", m_Offset);
}
