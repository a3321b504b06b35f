/*
 * Constructs the preload data object, lists its fields for serialization and registers its class
 * with the engine, the base class's fields and registration being chained in.
 */
#include "engine/serialize/assets/PreloadData.h"

#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/PPtr.h"
#include "engine/core/Objects/Transfer.h"
#include "engine/serialize/assets/internal/StringArrayTransfer.h"

namespace Nuvra
{
// `label` reaches the base and `m_Assets`; `m_Dependencies` is a plain `std::vector` and uses its
// default allocator.
PreloadData::PreloadData(MemLabel label, ObjectCreationMode mode) : NamedObject(label, mode), m_Assets(label) {}

PreloadData::~PreloadData() = default;

void PreloadData::TransferFields(Transfer& transfer)
{
    // The call order is the field order: base first, then assets, then dependencies.
    NamedObject::TransferFields(transfer);
    TransferPPtrArray(transfer, "m_Assets", "PPtr<Object>", m_Assets);
    TransferStringArray(transfer, "m_Dependencies", m_Dependencies);
}

void PreloadData::RegisterClassRecord()
{
    RegisterClassWithBase(kClassID, NamedObject::kClassID, &NamedObject::RegisterClassRecord, "PreloadData",
                          int32_t(sizeof(PreloadData)), &ProduceObjectOfClass<PreloadData>, false);
}
} // namespace Nuvra
