/*
 * Keeps a package's bytes in counted shared data that is created with the object and released with
 * it, so materials holding a reference can outlast the archive.
 */
#include "engine/gfx/textures/procedural/SubstanceArchive.h"

#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/Transfer.h"
#include "engine/gfx/textures/procedural/ProceduralMaterialData.h"

namespace Nuvra
{
SubstanceArchive::SubstanceArchive(MemLabel label, ObjectCreationMode mode)
    : NamedObject(label, mode), m_Data(new SubstanceArchiveData())
{
}

SubstanceArchive::~SubstanceArchive()
{
    m_Data->Release();
}

void SubstanceArchive::OnAfterLoad(int mode)
{
    NamedObject::OnAfterLoad(mode);
    // The owner is stored as an ID rather than a pointer, so it cannot dangle.
    m_Data->owner = GetInstanceID();
}

void SubstanceArchive::TransferFields(Transfer& transfer)
{
    NamedObject::TransferFields(transfer);
    // The package bytes hold no object references, so remapping ends after the base fields.
    if (transfer.IsRemapping())
        return;
    TransferArrayField(transfer, "m_PackageData", m_Data->packageData);
    if (!AlignInPlace(transfer))
        transfer.Align();
}

void SubstanceArchive::RegisterClassRecord()
{
    RegisterClassWithBase(kClassID, NamedObject::kClassID, &NamedObject::RegisterClassRecord, "SubstanceArchive",
                          int32_t(sizeof(SubstanceArchive)), &ProduceObjectOfClass<SubstanceArchive>, false);
}
} // namespace Nuvra
