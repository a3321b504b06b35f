/*
 * Registers the class under its ID with its base and factory function; construction only forwards
 * label and mode to the text asset.
 */
#include "engine/gfx/shaders/CGProgram.h"

#include "engine/core/Objects/ClassRegistry.h"

CGProgram::CGProgram(MemLabel label, ObjectCreationMode mode) : TextAsset(label, mode) {}

CGProgram::~CGProgram() = default;

void CGProgram::RegisterClassRecord()
{
    RegisterClassWithBase(kClassID, Nuvra::TextAsset::kClassID, &Nuvra::TextAsset::RegisterClassRecord, "CGProgram",
                          int32_t(sizeof(CGProgram)), &ProduceObjectOfClass<CGProgram>, false);
}
