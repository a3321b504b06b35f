// Helpers of the headless frame tests: shaders made from our shader texts and the built-in
// resources file written by the project's writer, found by the persistent manager as the engine
// finds it (once per process).
#pragma once

#include "engine/core/Files/FileSystem.h"
#include "engine/core/Objects/Object.h"
#include "engine/gfx/shaders/Shader.h"
#include "engine/serialize/PathNamePersistentManager.h"
#include "engine/serialize/PersistentManager.h"
#include "engine/serialize/assets/BuiltinResourceManager.h"
#include "tests/engine/core/Utilities/TemporaryFolder.h"
#include "tools/builtin/BuiltinResourcesWriter.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include <unistd.h>

inline Shader* MakeFrameTestShader(const std::string& text)
{
    auto* shader = static_cast<Shader*>(Nuvra::Object::Produce(Shader::kClassID, 0, kMemShader, kCreateObjectDefault));
    shader->SetScript(EngineString(text.data(), text.size()));
    return shader;
}

// The built-in resources file is written once a process; the path remap and the table are set
// again on every call, since a test's tear-down may have shut the graphics down (which empties the
// table) or a new persistent manager may stand in for the one the table's ids came from.
inline void LoadFrameTestBuiltinResources()
{
    static std::string written;
    if (GetFileSystem() == nullptr)
        CreateFileSystem();
    if (written.empty())
    {
        ASSERT_FALSE(ProcessTemporaryFolder().empty());
        const std::string path = ProcessTemporaryFolder() + "/" + BuiltinResourcesWriter::kFileName;
        BuiltinResourcesWriter writer;
        ASSERT_TRUE(writer.IsValid());
        std::string error;
        ASSERT_TRUE(writer.Write(path, error)) << error;
        written = path;
    }
    PersistentManager* persistent = GetPersistentManagerPtr();
    if (persistent == nullptr)
        persistent = CreatePathNamePersistentManager();
    persistent->SetPathRemap("library/nuvra default resources", written.c_str());
    // The table's instance ids are the persistent manager's of the time.
    GetBuiltinResourceManager().RegisterResources();
}
