/*
 * Passes construction and serialization straight on to Object, so derived classes reach Object's
 * fields by chaining through here, and registers the class as concrete by giving it a producer
 * function.
 */
#include "engine/core/Objects/EditorExtension.h"

#include "engine/core/Objects/ClassRegistry.h"

namespace Nuvra
{
EditorExtension::EditorExtension(MemLabel label, ObjectCreationMode mode) : Object(label, mode) {}

EditorExtension::~EditorExtension() {}

void EditorExtension::TransferFields(Transfer& transfer)
{
    Object::TransferFields(transfer);
}

void EditorExtension::RegisterClassRecord()
{
    RegisterClassWithBase(kClassID, Object::kClassID, &Object::RegisterClassRecord, "EditorExtension",
                          int32_t(sizeof(EditorExtension)), &ProduceObjectOfClass<EditorExtension>, false);
}
} // namespace Nuvra
