// Installs the serialization of script fields for tests that store, load or clone script
// components: every script-field operation (streamed write and read, swapped and safe read, type
// trees, reference remapping), the default conversions, and the field class table of every
// registered image. Main thread, after the test's classes are registered; header only, for tests.
#pragma once

#include "engine/scripting/ScriptingManager.h"
#include "engine/scripting/fields/ScriptFieldClassTable.h"
#include "engine/scripting/fields/ScriptFieldsRemap.h"
#include "engine/scripting/fields/ScriptFieldsSafeRead.h"
#include "engine/scripting/fields/ScriptFieldsStreamedRead.h"
#include "engine/scripting/fields/ScriptFieldsStreamedWrite.h"
#include "engine/scripting/fields/ScriptFieldsSwappedRead.h"
#include "engine/scripting/fields/ScriptFieldsTypeTree.h"
#include "engine/serialize/ConversionTable.h"
#include "platform/runtime/MetadataRegistry.h"

#include <cstdint>
#include <vector>

inline void InstallScriptFieldSerialization()
{
    RegisterStreamedWriteScriptFieldOperations();
    RegisterStreamedReadScriptFieldOperations();
    RegisterSwappedReadScriptFieldOperations();
    RegisterSafeReadScriptFieldOperations();
    RegisterTypeTreeScriptFieldOperations();
    RegisterRemapScriptFieldOperations();
    RegisterDefaultConversions();
    std::vector<ScriptingImagePtr> images;
    for (int32_t i = 0; i < Runtime::MetadataRegistry::GetImageCount(); ++i)
        images.push_back(Runtime::MetadataRegistry::GetImageAt(i));
    InstallScriptFieldClassTable(GetScriptingManager().GetCommonClasses(), images);
}
