/*
 * Defines the buffer of common names and checks its layout at compile time. Because the array is
 * constexpr, NameAt and CountNames can read it inside static_assert, so an edit that shifts a
 * checked offset or changes the number of names stops the build instead of changing what stored
 * offsets mean.
 */
#include "engine/core/Strings/CommonString.h"

#include <string_view>

// The order below is part of the stored format; never sort, insert or remove names.
extern constexpr char gCommonStringBuffer[kCommonStringBufferSize] =
    "AABB\0"
    "AnimationClip\0"
    "AnimationCurve\0"
    "AnimationState\0"
    "Array\0"
    "Base\0"
    "BitField\0"
    "bitset\0"
    "bool\0"
    "char\0"
    "ColorRGBA\0"
    "Component\0"
    "data\0"
    "deque\0"
    "double\0"
    "dynamic_array\0"
    "FastPropertyName\0"
    "first\0"
    "float\0"
    "Font\0"
    "GameObject\0"
    "Generic Mono\0"
    "GradientNEW\0"
    "GUID\0"
    "GUIStyle\0"
    "int\0"
    "list\0"
    "long long\0"
    "map\0"
    "Matrix4x4f\0"
    "MdFour\0"
    "MonoBehaviour\0"
    "MonoScript\0"
    "m_ByteSize\0"
    "m_Curve\0"
    "m_EditorClassIdentifier\0"
    "m_EditorHideFlags\0"
    "m_Enabled\0"
    "m_ExtensionPtr\0"
    "m_GameObject\0"
    "m_Index\0"
    "m_IsArray\0"
    "m_IsStatic\0"
    "m_MetaFlag\0"
    "m_Name\0"
    "m_ObjectHideFlags\0"
    "m_PrefabInternal\0"
    "m_PrefabParentObject\0"
    "m_Script\0"
    "m_StaticEditorFlags\0"
    "m_Type\0"
    "m_Version\0"
    "Object\0"
    "pair\0"
    "PPtr<Component>\0"
    "PPtr<GameObject>\0"
    "PPtr<Material>\0"
    "PPtr<MonoBehaviour>\0"
    "PPtr<MonoScript>\0"
    "PPtr<Object>\0"
    "PPtr<Prefab>\0"
    "PPtr<Sprite>\0"
    "PPtr<TextAsset>\0"
    "PPtr<Texture>\0"
    "PPtr<Texture2D>\0"
    "PPtr<Transform>\0"
    "Prefab\0"
    "Quaternionf\0"
    "Rectf\0"
    "RectInt\0"
    "RectOffset\0"
    "second\0"
    "set\0"
    "short\0"
    "size\0"
    "SInt16\0"
    "SInt32\0"
    "SInt64\0"
    "SInt8\0"
    "staticvector\0"
    "string\0"
    "TextAsset\0"
    "TextMesh\0"
    "Texture\0"
    "Texture2D\0"
    "Transform\0"
    "TypelessData\0"
    "UInt16\0"
    "UInt32\0"
    "UInt64\0"
    "UInt8\0"
    "unsigned int\0"
    "unsigned long long\0"
    "unsigned short\0"
    "vector\0"
    "Vector2f\0"
    "Vector3f\0"
    "Vector4f\0"
    "m_ScriptingClassIdentifier\0";

namespace
{
// The view ends at the first NUL, so an offset inside a name gives the rest of it: NameAt(1) is
// "ABB".
constexpr std::string_view NameAt(int offset)
{
    return std::string_view(gCommonStringBuffer + offset);
}

constexpr int CountNames()
{
    int count = 0;
    // Each step passes a name and its NUL: "AABB" at 0 has 4 characters, so the next name starts
    // at 5. The bound ends the walk before the empty text at 1042, which is not counted.
    for (int offset = 0; offset < kCommonStringNamesSize; offset += static_cast<int>(NameAt(offset).size()) + 1)
        ++count;
    return count;
}

static_assert(CountNames() == kCommonStringCount, "the names part holds exactly 99 names");
// The literal's own implicit NUL becomes byte 1042 and serves as the empty text, so no extra entry
// is written for it.
static_assert(gCommonStringBuffer[kCommonStringNamesSize - 1] == '\0' &&
                  gCommonStringBuffer[kCommonStringNamesSize] == '\0',
              "the last name ends at 1041 and the empty text follows it");
// "Array" at 49 plus 5 characters and a NUL puts "Base" at 55. Swapping two names of equal length
// leaves the count and total size alone, so only these comparisons can notice it.
static_assert(NameAt(0) == "AABB" && NameAt(49) == "Array" && NameAt(55) == "Base" && NameAt(76) == "bool" &&
                  NameAt(81) == "char" && NameAt(106) == "data" && NameAt(161) == "float" && NameAt(222) == "int" &&
                  NameAt(427) == "m_Name" && NameAt(795) == "size" && NameAt(840) == "string" &&
                  NameAt(894) == "TypelessData" && NameAt(928) == "UInt8" && NameAt(981) == "vector" &&
                  NameAt(1015) == "m_ScriptingClassIdentifier",
              "stored offsets of the common names");

} // namespace
