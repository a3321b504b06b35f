// Test support of the text classes: a fixture that registers the engine's classes once, installs
// a null graphics device (maximum texture size 4096 unless a test lowers it), creates FreeType
// and the host's installed-font lookup, and makes fonts: dynamic ones over the bytes of an
// installed file, static ones from glyph records. Messages are captured.
#pragma once

#include "host/FontHostServices.h"
#include "engine/core/Objects/DestroyObject.h"
#include "engine/gfx/device/GfxDevice.h"
#include "engine/gfx/device/GraphicsCaps.h"
#include "engine/gfx/device/NullGfxDevice.h"
#include "engine/gfx/materials/Material.h"
#include "engine/gfx/textures/Texture2D.h"
#include "engine/serialize/ConversionTable.h"
#include "engine/ui/text/Font.h"
#include "engine/ui/text/FontFaces.h"
#include "tests/engine/scripting/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace TextTest
{
inline const char* const kDejaVuSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
inline const char* const kMicroHei = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

inline std::vector<uint8_t> ReadFile(const char* path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The engine's classes, the text classes and the scripting API are registered by the test main.
class TextTestBase : public testing::Test
{
protected:
    void SetUp() override
    {
        RegisterDefaultConversions();
        DestroyGfxDevice();
        void* memory = AllocateMemory(sizeof(NullGfxDevice), alignof(NullGfxDevice), kMemGfxDevice);
        SetGfxDevice(new (memory) NullGfxDevice());
        GetGraphicsCaps().maxTextureSize = 4096;
        GetGraphicsCaps().npotSupport = 2;
        TextRenderingPrivate::Font::InitializeClass();
        InstallFontHostServices();
        ClearReportedMessages();
    }
    void TearDown() override
    {
        for (Nuvra::Object* object : m_Objects)
            DestroyObjectHighLevel(object, true);
        m_Objects.clear();
        TextRenderingPrivate::SetBuiltinFontForTesting(nullptr);
        TextRenderingPrivate::DestroyOSFontTable();
        DestroyGfxDevice();
    }

    template <class T>
    T* Make(int32_t classID)
    {
        auto* object = static_cast<T*>(Nuvra::Object::Produce(classID, 0, kMemDefault, kCreateObjectDefault));
        object->Reset();
        m_Objects.push_back(object);
        return object;
    }

    // A dynamic font of the file's bytes at `size` with its own texture.
    TextRenderingPrivate::Font* MakeDynamicFont(const char* path, int size, const char* name = "Test Font")
    {
        auto* texture = Make<Nuvra::Texture2D>(Nuvra::Texture2D::kClassID);
        auto* font = Make<TextRenderingPrivate::Font>(TextRenderingPrivate::Font::kClassID);
        font->SetName(name);
        font->m_ConvertCase = TextRenderingPrivate::Font::kDynamicFont;
        font->m_FontSize = size;
        font->m_Texture = texture;
        font->m_FontData = ReadFile(path);
        font->m_FontNames.push_back("Arial");
        font->OnAfterLoad(4);
        return font;
    }

    // A font over installed families only (no bytes of its own), with its texture.
    TextRenderingPrivate::Font* MakeOSFont(const std::vector<EngineString>& names, int size)
    {
        TextRenderingPrivate::Font* font = TextRenderingPrivate::CreateDynamicFontFromOSFont(names, size);
        m_Objects.push_back(font);
        if (Nuvra::Object* texture = font->GetTexture())
            m_Objects.push_back(texture);
        if (Nuvra::Object* material = font->m_DefaultMaterial)
            m_Objects.push_back(material);
        return font;
    }

    bool Reported(const std::string& text) const { return Count(text) > 0; }
    int Count(const std::string& text) const
    {
        int n = 0;
        for (const CapturedMessage& message : log.Messages())
            n += message.text.find(text) != std::string::npos ? 1 : 0;
        return n;
    }

    std::vector<Nuvra::Object*> m_Objects;
    LogCapture log;
};

inline std::vector<uint16_t> U16(const std::string& text)
{
    return std::vector<uint16_t>(text.begin(), text.end());
}
} // namespace TextTest
