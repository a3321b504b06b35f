// Registration of the UI system's classes in "NuvraEngine.UI.dll". Call once on the main
// thread after RegisterNuvraEngineCoreClasses and before MetadataRegistry::Freeze; later calls
// do nothing.
#pragma once

void RegisterNuvraEngineUIClasses();
