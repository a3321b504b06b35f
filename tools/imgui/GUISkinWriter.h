// GUI skins for fixtures, written by the project's own writer: every one of the twenty built-in
// styles gets a 16 x 16 background texture of its own colour (a 2-pixel frame in the state's text
// colour over the fill), a 4-pixel border, padding and margin, a text colour, an alignment and a
// font size, a hover background for the button and toggle and "on" backgrounds for the toggle;
// custom styles as given; text-field settings that differ from the defaults. A skin's record is
// its stored fields in the UI writer's record form (layout, then the script-field bytes), read
// back through the safe read.
//
// A `GUISkinWriter` owns the skins' textures and destroys them with itself; the skins are script
// objects made through their script (the GUISkin script must exist). Main thread, with the
// managed runtime, the GUI's script classes and internal calls and the script-field operations
// installed.
#pragma once

#include "engine/core/Math/Color.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Nuvra
{
class Texture2D;
}
namespace NuvraEngine
{
class GUISkin;
}

struct GUISkinCustomStyleSpec
{
    std::string name;
    ColorRGBA32 fill = ColorRGBA32(255, 255, 255, 255);
    int32_t padding = 2;
};

class GUISkinWriter
{
public:
    GUISkinWriter() = default;
    ~GUISkinWriter();
    GUISkinWriter(const GUISkinWriter&) = delete;
    GUISkinWriter& operator=(const GUISkinWriter&) = delete;

    // A skin with every built-in style and the custom styles; null without the GUISkin script.
    NuvraEngine::GUISkin* MakeSkin(const std::vector<GUISkinCustomStyleSpec>& customStyles = {});
    // The fill colour a built-in slot's background gets.
    static ColorRGBA32 SlotFill(int32_t slot);
    // A framed texture (2-pixel frame over the fill), owned by the writer.
    Nuvra::Texture2D* MakeTexture(const char* name, ColorRGBA32 fill, ColorRGBA32 frame);

    const std::vector<Nuvra::Texture2D*>& GetTextures() const { return m_Textures; }

private:
    std::vector<Nuvra::Texture2D*> m_Textures;
};

// The skin's stored fields as a record.
std::vector<uint8_t> WriteGUISkinRecord(NuvraEngine::GUISkin* skin);
// Reads a record into the skin (then rebuilds its style table); false with `error` when refused.
bool ReadGUISkinRecord(const uint8_t* bytes, size_t size, NuvraEngine::GUISkin* skin, std::string& error);
