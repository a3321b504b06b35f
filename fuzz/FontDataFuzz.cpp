// Arbitrary bytes as outside font data. The first byte picks: 0, the bytes of a dynamic font
// (`m_FontData`) opened through `Font::LoadFontData` and asked for characters
// (`Font::RequestCharacters`) at several sizes and styles; 1, a serialized file whose Font
// objects are read through whichever transfer the file calls for (the safe read for files with
// type trees) and woken. Any crash, sanitizer report or leak is a finding; "Failed to load font
// from memory" and refused records are the expected outcome for most inputs.
#include "fuzz/FuzzEngineSetup.h"

#include "engine/core/Objects/DestroyObject.h"
#include "engine/gfx/GfxClassRegistration.h"
#include "engine/gfx/device/GfxDevice.h"
#include "engine/gfx/device/NullGfxDevice.h"
#include "engine/gfx/textures/Texture2D.h"
#include "engine/serialize/MemoryCacheReader.h"
#include "engine/serialize/SerializedFile.h"
#include "engine/ui/text/Font.h"
#include "engine/ui/text/TextRenderingModule.h"

#include <cstddef>
#include <cstdint>

namespace
{
using TextRenderingPrivate::Font;

bool InitializeFontDataFuzz()
{
    InitializeFuzzEngine();
    RegisterGfxClassCallbacks();
    RegisterTextRenderingClasses();
    InitializeClassRegistry();
    CreateNullGfxDevice();
    GetGraphicsCaps().maxTextureSize = 1024;
    Font::InitializeClass();
    return true;
}

void FuzzFontBytes(const uint8_t* data, size_t size)
{
    auto* texture = static_cast<Nuvra::Texture2D*>(
        Nuvra::Object::Produce(Nuvra::Texture2D::kClassID, 0, kMemTexture, kCreateObjectDefault));
    texture->Reset();
    auto* font = static_cast<Font*>(Nuvra::Object::Produce(Font::kClassID, 0, kMemFont, kCreateObjectDefault));
    font->Reset();
    font->m_ConvertCase = Font::kDynamicFont;
    font->m_FontSize = 16;
    font->m_Texture = texture;
    font->m_FontData.assign(data, data + size);
    font->m_FontNames.push_back("No Installed Family");
    font->OnAfterLoad(4);
    static const uint16_t kText[] = {'A', 'g', 'W', ' ', 0xE9, 0x4E2D, 0x263A, 0xFFFD, '1'};
    const int sizes[] = {0, 8, 40, 600};
    for (int s = 0; s < 4; ++s)
        font->RequestCharacters(kText, 9, sizes[s], 1, s % 4, nullptr);
    for (uint16_t c : kText)
        font->GetCharacterAdvance(c, 0, 0);
    DestroySingleObject(font);
    DestroySingleObject(texture);
}

void FuzzFontRecords(const uint8_t* data, size_t size)
{
    SerializedFile* file = new SerializedFile();
    const int result = file->OpenForReading(new MemoryCacheReader(data, size), "fuzz", ResourceImageGroup(), 0, 0, -1);
    if (result == kSerializedFileOpened)
        for (const auto& [pathID, entry] : file->GetObjects())
        {
            if (entry.classID != Font::kClassID)
                continue;
            Nuvra::Object* object = Nuvra::Object::Produce(entry.classID, 0, kMemFont, kCreateObjectDefault);
            if (object == nullptr)
                continue;
            object->Reset();
            file->ReadObject(pathID, 1, false, *object);
            object->OnAfterLoad(kLoadModeFromFile);
            auto* font = static_cast<Font*>(object);
            for (uint16_t c : {uint16_t('A'), uint16_t(0), uint16_t(0xFFFF)})
                font->GetCharacterAdvance(c, 0, 0);
            DestroySingleObject(object);
        }
    file->Release();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool initialized = InitializeFontDataFuzz();
    (void)initialized;
    if (size < 1)
        return 0;
    if (data[0] == 0)
        FuzzFontBytes(data + 1, size - 1);
    else
        FuzzFontRecords(data + 1, size - 1);
    return 0;
}
