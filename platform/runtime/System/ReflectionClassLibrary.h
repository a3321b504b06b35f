// Registration of the class library's reflection companions: the Nullable`1 definition, the
// collection interfaces, DBNull, the type converters, the data-contract and serialization
// annotations and the self-serialisation interface. Called by RegisterClassLibrary.
#pragma once

namespace Runtime
{
class Image;
}

namespace System
{
void RegisterReflectionClassLibrary(Runtime::Image* core);
} // namespace System
