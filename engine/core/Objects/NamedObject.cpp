#include "engine/core/Objects/NamedObject.h"

#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/Transfer.h"

#include <cstring>

namespace Nuvra
{
NamedObject::NamedObject(MemLabel label, ObjectCreationMode mode) : EditorExtension(label, mode) {}

NamedObject::~NamedObject()
{
    m_Name.Release();
}

void NamedObject::SetName(const char* name)
{
    const char* text = name != nullptr ? name : "";
    if (strcmp(m_Name.c_str(), text) == 0)
        return;
    m_Name.AssignText(text, GetMemoryLabel());
}

void NamedObject::TransferFields(Transfer& transfer)
{
    EditorExtension::TransferFields(transfer);
    TransferField(transfer, "m_Name", m_Name, GetMemoryLabel(), 1);
}

void NamedObject::RegisterClassRecord()
{
    RegisterClassWithBase(kClassID, EditorExtension::kClassID, &EditorExtension::RegisterClassRecord, "NamedObject",
                          int32_t(sizeof(NamedObject)), nullptr, true);
}
} // namespace Nuvra
