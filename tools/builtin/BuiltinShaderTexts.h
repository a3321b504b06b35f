// The texts of our own built-in shaders (tools/shaders), compiled into the tools library.
#pragma once

struct BuiltinShaderText
{
    // The file name in tools/shaders ("Internal-Clear.shader" ...).
    const char* fileName;
    const char* text;
};

extern const BuiltinShaderText kBuiltinShaderTexts[];
extern const int kBuiltinShaderTextCount;

// The text of a file name, or null.
const char* FindBuiltinShaderText(const char* fileName);
