// Test helper: writes the demo bundle into `bundle` with the project's writer. The writer
// registers the engine's classes, which happens once per process, so it runs in a child.
#pragma once

#include "host/EngineInitialization.h"
#include "host/PlayerStartup.h"
#include "engine/scripting/MonoManager.h"
#include "tools/demo/DemoDataWriter.h"
#include "tools/demo/DemoScripts.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

inline void WriteDemoBundleInChild(const std::string& bundle)
{
    static const char* const kWriterArguments[] = {"player"};
    EXPECT_EXIT(
        {
            PlayerProcessSetup();
            InitializeScriptingRuntime("", "", 1, kWriterArguments);
            RegisterDemoScripts();
            InitializeEngine();
            std::string error;
            const bool written = WriteDemoData(bundle, error);
            std::fputs(error.c_str(), stderr);
            std::exit(written ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}
