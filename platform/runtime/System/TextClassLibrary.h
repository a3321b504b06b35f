// Registration of the class library's text and value types: cultures, text readers and
// writers, Decimal, Guid, DateTimeOffset and Uri. Called by RegisterClassLibrary.
#pragma once

namespace Runtime
{
class Image;
}

namespace System
{
void RegisterTextClassLibrary(Runtime::Image* core);
} // namespace System
