// The text forms of the math value types: the components boxed into each type's fixed format.
#include "engine/scripting/api/math/Color.h"
#include "engine/scripting/api/math/Geometry.h"
#include "engine/scripting/api/math/Matrix4x4.h"
#include "platform/runtime/Boxing.h"
#include "platform/runtime/System/Number.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/System/StringFormatter.h"

namespace NuvraEngine
{
namespace
{
// Shared by Vector4 and Quaternion; the identity quaternion prints as (0.0, 0.0, 0.0, 1.0).
constexpr const char* kFourComponentFormat = "({0:F1}, {1:F1}, {2:F1}, {3:F1})";

// Boxing keeps the number a number, so a specifier such as F1 in the format string still decides
// its decimals.
System::Object* BoxedFloat(float value)
{
    return Runtime::Box(value);
}

System::String* ApiFormat(const char* format, std::initializer_list<System::Object*> arguments)
{
    return System::StringFormatter::Format(format, arguments);
}

// Applies the caller's format right away. The result is already text, so the strings it is placed
// in use bare placeholders such as {0}.
System::String* FormattedFloat(float value, System::String* format)
{
    return System::Number::ToString(value, format);
}

// Four lines of tab-separated values, the last one also ending in a newline. The placeholders run
// row by row, so the arguments must be supplied in that order.
const char* const kMatrixFormat = "{0:F5}\t{1:F5}\t{2:F5}\t{3:F5}\n{4:F5}\t{5:F5}\t{6:F5}\t{7:F5}\n"
                                  "{8:F5}\t{9:F5}\t{10:F5}\t{11:F5}\n{12:F5}\t{13:F5}\t{14:F5}\t{15:F5}\n";
const char* const kMatrixTextFormat = "{0}\t{1}\t{2}\t{3}\n{4}\t{5}\t{6}\t{7}\n{8}\t{9}\t{10}\t{11}\n"
                                      "{12}\t{13}\t{14}\t{15}\n";
constexpr const char* kBoundsFormat = "Center: {0}, Extents: {1}";
} // namespace

System::String* Vector2::ToString() const
{
    return ApiFormat("({0:F1}, {1:F1})", {BoxedFloat(x), BoxedFloat(y)});
}

System::String* Vector3::ToString() const
{
    return ApiFormat("({0:F1}, {1:F1}, {2:F1})", {BoxedFloat(x), BoxedFloat(y), BoxedFloat(z)});
}

System::String* Vector3::ToString(System::String* format) const
{
    return ApiFormat("({0}, {1}, {2})", {FormattedFloat(x, format), FormattedFloat(y, format), FormattedFloat(z, format)});
}

System::String* Vector4::ToString() const
{
    return ApiFormat(kFourComponentFormat, {BoxedFloat(x), BoxedFloat(y), BoxedFloat(z), BoxedFloat(w)});
}

System::String* Quaternion::ToString() const
{
    return ApiFormat(kFourComponentFormat, {BoxedFloat(x), BoxedFloat(y), BoxedFloat(z), BoxedFloat(w)});
}

System::String* Color::ToString() const
{
    return ApiFormat("RGBA({0:F3}, {1:F3}, {2:F3}, {3:F3})", {BoxedFloat(r), BoxedFloat(g), BoxedFloat(b), BoxedFloat(a)});
}

// The components are boxed in their own type, not as floats, and no decimals are asked for.
System::String* Color32::ToString() const
{
    return ApiFormat("RGBA({0}, {1}, {2}, {3})", {Runtime::Box(r), Runtime::Box(g), Runtime::Box(b), Runtime::Box(a)});
}

System::String* Rect::ToString() const
{
    return ApiFormat("(x:{0:F2}, y:{1:F2}, width:{2:F2}, height:{3:F2})",
                     {BoxedFloat(x), BoxedFloat(y), BoxedFloat(width), BoxedFloat(height)});
}

// The parts are turned into text by their own ToString, which therefore settles the decimals; the
// outer format only places them.
System::String* Bounds::ToString() const
{
    return ApiFormat(kBoundsFormat, {center.ToString(), extents.ToString()});
}

System::String* Bounds::ToString(System::String* format) const
{
    return ApiFormat(kBoundsFormat, {center.ToString(format), extents.ToString(format)});
}

System::String* Ray::ToString() const
{
    return ApiFormat("Origin: {0}, Dir: {1}", {origin.ToString(), direction.ToString()});
}

// Storage runs down the columns but the text runs along the rows, so the arguments can't follow
// declaration order; that would print the transpose. With m03 = 5 in an otherwise identity matrix,
// the first line reads 1.00000, 0.00000, 0.00000, 5.00000.
System::String* Matrix4x4::ToString() const
{
    return ApiFormat(kMatrixFormat, {BoxedFloat(m00), BoxedFloat(m01), BoxedFloat(m02), BoxedFloat(m03),
                                     BoxedFloat(m10), BoxedFloat(m11), BoxedFloat(m12), BoxedFloat(m13),
                                     BoxedFloat(m20), BoxedFloat(m21), BoxedFloat(m22), BoxedFloat(m23),
                                     BoxedFloat(m30), BoxedFloat(m31), BoxedFloat(m32), BoxedFloat(m33)});
}

System::String* Matrix4x4::ToString(System::String* format) const
{
    // The cast gives each argument the System::Object* type that the list expects.
    auto f = [format](float value) { return static_cast<System::Object*>(FormattedFloat(value, format)); };
    return ApiFormat(kMatrixTextFormat, {f(m00), f(m01), f(m02), f(m03), f(m10), f(m11), f(m12), f(m13), f(m20),
                                         f(m21), f(m22), f(m23), f(m30), f(m31), f(m32), f(m33)});
}
} // namespace NuvraEngine
