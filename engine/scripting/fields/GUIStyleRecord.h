// The engine records behind the managed RectOffset and GUIStyle classes as script-field
// serialization sees them: a RectOffset is four 32-bit integers; a GUIStyle is a name, eight
// style states (background texture reference and text colour), four rect offsets, a font
// reference and its text settings. The managed objects point to their record in their first
// field (EngineValueOf in internal/StreamedFieldAccess.h).
//
// The transfers below visit a record through any transfer kind (streamed write and read, the
// byte-swapped read, the safe read, the type tree, remapping) in the stored order of the members;
// references are visited as persistent pointers (remapping presents the eight backgrounds in
// state order, then the font). Plain values; the thread running the transfer.
#pragma once

#include "engine/core/Strings/EngineString.h"

#include <cstdint>

class Transfer;

struct RectOffsetRecord
{
    int32_t left = 0, right = 0, top = 0, bottom = 0;
};

struct GUIStyleStateRecord
{
    // Instance ID of the background texture (0: none).
    int32_t background = 0;
    float textColor[4] = {0.0f, 0.0f, 0.0f, 1.0f};
};

constexpr int kGUIStyleStateCount = 8;

struct GUIStyleRecord
{
    EngineString name;
    // normal, hover, active, focused, on-normal, on-hover, on-active, on-focused.
    GUIStyleStateRecord states[kGUIStyleStateCount];
    RectOffsetRecord border, margin, padding, overflow;
    // Instance ID of the font (0: none).
    int32_t font = 0;
    int32_t fontSize = 0;
    int32_t fontStyle = 0;
    int32_t alignment = 0;
    // Stored as "bool" bytes and kept byte for byte.
    uint8_t wordWrap = 0;
    uint8_t richText = 1;
    int32_t textClipping = 0;
    int32_t imagePosition = 0;
    float contentOffset[2] = {0.0f, 0.0f};
    float fixedWidth = 0.0f;
    float fixedHeight = 0.0f;
    uint8_t stretchWidth = 1;
    uint8_t stretchHeight = 0;
    // The text field's scroll of its content while drawing; not stored.
    float clipOffset[2] = {0.0f, 0.0f};
};

// The stored names of the eight states, in state order ("m_Normal" ... "m_OnFocused").
extern const char* const kGUIStyleStateNames[kGUIStyleStateCount];

// The four members "m_Left", "m_Right", "m_Top", "m_Bottom" ("int") below the current field.
void TransferRectOffsetMembers(Transfer& transfer, RectOffsetRecord& record);
// A field `name` of type "RectOffset" holding the members; absent in a safe read: unchanged.
void TransferRectOffsetRecord(Transfer& transfer, const char* name, RectOffsetRecord& record, uint32_t metaFlags = 0);

// The style's members below the current field, in stored order, with the style's three
// alignment points (after "m_Name", "m_RichText" and "m_StretchHeight").
void TransferGUIStyleMembers(Transfer& transfer, GUIStyleRecord& record);
// A field `name` of type "GUIStyle" holding the members.
void TransferGUIStyleRecord(Transfer& transfer, const char* name, GUIStyleRecord& record, uint32_t metaFlags = 0);
