// Small managed test types of the generic-class tests, registered once in the image
// "GenericTests.dll" (namespace "Tests") on first use.
#pragma once

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"

inline Runtime::Image* GenericTestImage()
{
    static Runtime::Image* image = Runtime::MetadataRegistry::CreateImage("GenericTests.dll");
    return image;
}

// Registers the reference class T (base Base) under name unless it is registered already.
template <class T, class Base = System::Object>
void RegisterTestClass(const char* name)
{
    if (!Runtime::ClassOf<T>()->IsRegistered())
        Runtime::RegisterClass<T, Base>(GenericTestImage(), "Tests", name);
}
