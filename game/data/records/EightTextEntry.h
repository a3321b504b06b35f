// EightTextEntry: an id with eight texts; ToTextArray lists them. TextPairEntry and DualTextEntry
// hold two texts, TextValueEntry a value, a byte and a text. Plain values kept by feature code.
#pragma once

#include "platform/runtime/ClassBuilder.h"

#include <cstdint>

namespace System
{
class String;
}

struct TextPairEntry
{
    System::String* textA;
    System::String* textB;

    static void RegisterClass(Runtime::ClassBuilder<TextPairEntry>& builder);
};

struct DualTextEntry
{
    System::String* textA;
    System::String* textB;

    static void RegisterClass(Runtime::ClassBuilder<DualTextEntry>& builder);
};

struct EightTextEntry
{
    uint16_t id;
    System::String* text1;
    System::String* text2;
    System::String* text3;
    System::String* text4;
    System::String* text5;
    System::String* text6;
    System::String* text7;
    System::String* text8;

    // A new array of the eight texts in order, null ones kept null.
    System::ArrayOf<System::String*>* ToTextArray() const;

    static void RegisterClass(Runtime::ClassBuilder<EightTextEntry>& builder);
};

struct TextValueEntry
{
    int32_t value;
    uint8_t byteA;
    System::String* text;

    static void RegisterClass(Runtime::ClassBuilder<TextValueEntry>& builder);
};
