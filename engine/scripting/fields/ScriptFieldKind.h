// The field kinds of script-field serialization: every serialized field of a script class is
// classified into exactly one kind when its command is built, and each transfer kind keeps one
// operation per field kind (ScriptFieldOperationTable). Arrays and Lists are classified by
// their element. Pure data; any thread.
#pragma once

#include <cstdint>

enum ScriptFieldKind : int32_t
{
    kFieldKindNone = -1,
    FieldKindBoolean = 0,
    FieldKindChar,
    FieldKindSByte,
    FieldKindByte,
    FieldKindInt16,
    FieldKindUInt16,
    FieldKindInt32,
    FieldKindUInt32,
    FieldKindInt64,
    FieldKindUInt64,
    FieldKindSingle,
    FieldKindDouble,
    FieldKindString,
    FieldKindVector3,
    FieldKindVector2,
    FieldKindVector4,
    FieldKindRect,
    FieldKindQuaternion,
    FieldKindMatrix4x4,
    FieldKindBounds,
    FieldKindColor,
    FieldKindColor32,
    FieldKindLayerMask,
    // Enums carry the kind of their underlying type (FieldKindInt32 or FieldKindByte) in the
    // operation choice; this kind is what classification answers for them.
    FieldKindEnum,
    FieldKindAnimationCurve,
    FieldKindGradient,
    FieldKindRectOffset,
    FieldKindGUIStyle,
    FieldKindObjectReference,
    FieldKindNestedClass,
    kScriptFieldKindCount
};

// The stored type name of a kind ("int", "Vector3f", "ColorRGBA" ...). Enums answer "int";
// object references and nested classes build theirs from the class (MakePPtrTypeName, the
// class name) and answer null here. Null for kFieldKindNone.
const char* GetScriptFieldKindTypeName(ScriptFieldKind kind);
// Whether commands of the kind can hold engine-object references (object references, GUI
// styles): the references-only transfer keeps only these.
bool ScriptFieldKindHoldsReferences(ScriptFieldKind kind);
// The byte width of the primitive kinds (Boolean ... Double); 0 for every other kind.
int32_t GetScriptFieldKindPrimitiveWidth(ScriptFieldKind kind);
