// The engine's default GUI skin, written into the built-in resources file: the skin
// "GameSkin/GameSkin.guiskin" (a script behaviour of the "GUISkin" script, which goes into the
// file too) and its 26 images "GameSkin/box.png" ... "GameSkin/textfield hover.png", each at the
// path ID the built-in resource table gives it. The look is our own: dark grey boxes and windows
// with light frames, mid-grey buttons that lighten under the pointer and turn blue when on,
// check boxes drawn at the left of toggles, slim slider and scrollbar tracks with lighter thumbs,
// white text.
//
// A `GUIDefaultSkinWriter` owns what it made (the skin, its images and the script when the
// process had none) and destroys them with itself; it must outlive the resources writer's `Write`.
// Main thread, with the managed runtime, the GUI's script classes and the script-field
// operations installed.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class BuiltinResourcesWriter;
namespace Nuvra
{
class MonoScript;
class Texture2D;
} // namespace Nuvra
namespace NuvraEngine
{
class GUISkin;
}

class GUIDefaultSkinWriter
{
public:
    static constexpr int64_t kSkinPathID = 11000;
    static constexpr int64_t kFirstImagePathID = 11001;
    static constexpr int32_t kImageCount = 26;
    static constexpr int64_t kSkinScriptPathID = 12001;

    GUIDefaultSkinWriter() = default;
    ~GUIDefaultSkinWriter();
    GUIDefaultSkinWriter(const GUIDefaultSkinWriter&) = delete;
    GUIDefaultSkinWriter& operator=(const GUIDefaultSkinWriter&) = delete;

    // Makes the skin (once) and adds it, its images and its script to `resources`. False with
    // `error` set without the GUISkin class.
    bool AddTo(BuiltinResourcesWriter& resources, std::string& error);
    // The skin made (null before `AddTo`).
    NuvraEngine::GUISkin* GetSkin() const { return m_Skin; }
    // The resource name of image `index` (0 to 25, in path-ID order); "" outside.
    static const char* ImageName(int32_t index);

private:
    bool MakeSkin(std::string& error);

    std::vector<Nuvra::Texture2D*> m_Images;
    NuvraEngine::GUISkin* m_Skin = nullptr;
    int32_t m_SkinID = 0;
    Nuvra::MonoScript* m_MadeScript = nullptr;
    Nuvra::MonoScript* m_Script = nullptr;
};
