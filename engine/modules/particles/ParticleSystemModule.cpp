/*
 * Brackets a module's record: the module's own fields are carried between the two calls, after the
 * flag and its padding.
 */
#include "engine/modules/particles/ParticleSystemModule.h"

#include "engine/core/Objects/Transfer.h"

bool ParticleSystemModule::BeginModule(Transfer& transfer, const char* name)
{
    if (!transfer.BeginField(name, name, 0))
        return false;
    TransferField(transfer, "enabled", enabled);
    transfer.Align();
    return true;
}

void ParticleSystemModule::EndModule(Transfer& transfer)
{
    transfer.EndField();
}
