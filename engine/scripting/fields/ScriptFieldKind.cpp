#include "engine/scripting/fields/ScriptFieldKind.h"

namespace
{
const char* const kTypeNames[kScriptFieldKindCount] = {
    "UInt8",       // Boolean
    "UInt16",      // Char
    "SInt8",       // SByte
    "UInt8",       // Byte
    "SInt16",      // Int16
    "UInt16",      // UInt16
    "int",         // Int32
    "unsigned int", // UInt32
    "SInt64",      // Int64
    "UInt64",      // UInt64
    "float",       // Single
    "double",      // Double
    "string",      // String
    "Vector3f",    // Vector3
    "Vector2f",    // Vector2
    "Vector4f",    // Vector4
    "Rectf",       // Rect
    "Quaternionf", // Quaternion
    "Matrix4x4f",  // Matrix4x4
    "AABB",        // Bounds
    "ColorRGBA",   // Color
    "ColorRGBA",   // Color32
    "BitField",    // LayerMask
    "int",         // Enum
    "AnimationCurve",
    "GradientNEW",
    "RectOffset",
    "GUIStyle",
    nullptr, // ObjectReference: "PPtr<$" + class name + ">"
    nullptr, // NestedClass: the class's name
};
} // namespace

const char* GetScriptFieldKindTypeName(ScriptFieldKind kind)
{
    if (kind < 0 || kind >= kScriptFieldKindCount)
        return nullptr;
    return kTypeNames[kind];
}

bool ScriptFieldKindHoldsReferences(ScriptFieldKind kind)
{
    return kind == FieldKindObjectReference || kind == FieldKindGUIStyle;
}

int32_t GetScriptFieldKindPrimitiveWidth(ScriptFieldKind kind)
{
    switch (kind)
    {
    case FieldKindBoolean:
    case FieldKindSByte:
    case FieldKindByte: return 1;
    case FieldKindChar:
    case FieldKindInt16:
    case FieldKindUInt16: return 2;
    case FieldKindInt32:
    case FieldKindUInt32:
    case FieldKindSingle: return 4;
    case FieldKindInt64:
    case FieldKindUInt64:
    case FieldKindDouble: return 8;
    default: return 0;
    }
}
