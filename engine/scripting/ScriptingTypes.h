// The engine's opaque names for managed-runtime entities. Engine code holds classes, methods,
// fields and types as these handles and reaches them only through the scripting bridge
// functions (ScriptingObjectAccess.h and the rest of engine/scripting), so it never names the
// runtime. Handles of metadata live as long as the process; object pointers are managed
// references and follow the collector's rules (kept in engine memory only through
// ManagedHandle).
#pragma once

#include <cstdint>

namespace System
{
class Object;
class String;
class Array;
class Exception;
class Type;
} // namespace System

namespace Runtime
{
class Class;
class Method;
class Field;
class Type;
class Image;
class ManagedThread;
class Domain;
} // namespace Runtime

using ScriptingObjectPtr = System::Object*;
using ScriptingStringPtr = System::String*;
using ScriptingArrayPtr = System::Array*;
using ScriptingExceptionPtr = System::Exception*;
using ScriptingSystemTypeObjectPtr = System::Type*;
using ScriptingClassPtr = Runtime::Class*;
using ScriptingMethodPtr = const Runtime::Method*;
using ScriptingFieldPtr = const Runtime::Field*;
using ScriptingTypePtr = const Runtime::Type*;
using ScriptingImagePtr = Runtime::Image*;
using ScriptingThreadPtr = Runtime::ManagedThread*;
using ScriptingDomainPtr = Runtime::Domain*;
