// The picture bundle a window test serves to the picture cache: each bundle load of a picture
// ("pictures/<name>", through the resource update's asset loads) finds a texture pair whose main
// texture is named after the picture, and the names asked for are kept in order; any other asset
// load goes to the source installed before (a shipped bundle's), or ends with nothing without one.
// Pictures of the game's resources ("Pictures/<name>") are served by the test's resource manager
// once added (AddResourcePicture).
// The pictures are plain white, so an image draws its own colour over them; the cache's base
// material, from a resource manager of the test, is a copy of the UI's default one (shaderless
// where the host has none). Made and torn down with the test: the picture cache is made afresh
// for it and destroyed after it. Shown gives the name of the picture an image shows (the name of
// its material: "" for the image's default material). Main thread.
#pragma once

#include "engine/core/Objects/ManagerContext.h"
#include "engine/scripting/api/core/ScriptableObject.h"
#include "engine/scripting/api/graphics/Material.h"
#include "engine/scripting/api/graphics/Texture2D.h"
#include "engine/scripting/api/math/Color.h"
#include "engine/serialize/assets/ResourceManager.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RawImage.h"
#include "game/framework/cache/PictureCache.h"
#include "game/framework/cache/TexturePair.h"
#include "game/framework/update/ObjectHolder.h"
#include "game/framework/update/ResUpdateMgr.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataFlags.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/IEnumerator.h"
#include "platform/runtime/System/String.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <string>
#include <vector>

// A bundle load that has its asset at once: one step, which ends it.
class PictureBundleLoad final : public System::Object, public System::Collections::IEnumerator
{
public:
    PictureBundleLoad() {}
    bool MoveNext() override { return false; }
    System::Object* get_Current() override { return nullptr; }

    static void RegisterClass(Runtime::ClassBuilder<PictureBundleLoad>& builder)
    {
        builder.Implements<System::Collections::IEnumerator>();
        builder.Method<&PictureBundleLoad::MoveNext>("MoveNext", Runtime::kMethodPublic | Runtime::kMethodVirtual);
        builder.Method<&PictureBundleLoad::get_Current>("get_Current", Runtime::kMethodPublic | Runtime::kMethodVirtual);
    }
};

class PictureBundle
{
public:
    static constexpr const char* kPrefix = "pictures/";

    PictureBundle() : resources(std::make_unique<Nuvra::ResourceManager>(kMemBaseObject, kCreateObjectDefault))
    {
        if (!Runtime::ClassOf<PictureBundleLoad>()->IsRegistered())
            Runtime::RegisterClass<PictureBundleLoad>(Runtime::MetadataRegistry::CreateImage("PictureBundleTests.dll"),
                                                      "Tests", "PictureBundleLoad");
        previous = GetManagerFromContext(ManagerContext::kResourceManager);
        SetManagerInContext(ManagerContext::kResourceManager, resources.get());
        NuvraEngine::Material* ui = NuvraEngine::UI::Graphic::get_defaultGraphicMaterial();
        auto* base = NuvraEngine::Object::op_Implicit(ui)
                         ? Runtime::New<NuvraEngine::Material>(ui)
                         : Runtime::New<NuvraEngine::Material>(static_cast<NuvraEngine::Shader*>(nullptr));
        resources->AddResource("materials/picturebase", base->GetInstanceID());
        DestroyCache();
        Asked().clear();
        Others() = ResUpdateMgr::SetAssetRoutineSource(&Serve);
    }
    ~PictureBundle()
    {
        ResUpdateMgr::SetAssetRoutineSource(Others());
        Others() = nullptr;
        DestroyCache();
        SetManagerInContext(ManagerContext::kResourceManager, previous);
    }
    PictureBundle(const PictureBundle&) = delete;
    PictureBundle& operator=(const PictureBundle&) = delete;

    // A picture among the game's resources ("Pictures/<name>", which the picture cache loads
    // before the tables are in, as the loading window's default): a texture pair like the
    // bundle's, named after the picture.
    void AddResourcePicture(const std::string& name)
    {
        // The resource manager finds its paths lower-cased.
        std::string path = std::string(PictureCache::kResourcePrefix) + name;
        std::transform(path.begin(), path.end(), path.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        resources->AddResource(path.c_str(), Pair(name)->GetInstanceID());
    }
    // The pictures asked of the bundle, by name, in order.
    static std::vector<std::string>& Asked()
    {
        static std::vector<std::string> s_Asked;
        return s_Asked;
    }
    // The picture's material the image shows is named after the picture.
    static std::string Shown(NuvraEngine::UI::RawImage* image)
    {
        NuvraEngine::Material* material = image->get_material();
        if (!NuvraEngine::Object::op_Implicit(material) || material == image->get_defaultMaterial())
            return "";
        return System::String::ToUtf8(material->get_name());
    }

private:
    static void DestroyCache()
    {
        if (PictureCache* cache = PictureCache::GetCache(); NuvraEngine::Object::op_Implicit(cache))
            NuvraEngine::Object::DestroyImmediate(cache);
    }
    static NuvraEngine::Texture2D* Texture(const std::string& name)
    {
        auto* texture = Runtime::New<NuvraEngine::Texture2D>(4, 4);
        texture->set_name(System::String::NewUtf8(name.c_str()));
        for (int32_t y = 0; y < 4; ++y)
            for (int32_t x = 0; x < 4; ++x)
                texture->SetPixel(x, y, NuvraEngine::Color::white());
        texture->Apply();
        return texture;
    }
    static TexturePair* Pair(const std::string& picture)
    {
        auto* pair = NuvraEngine::ScriptableObject::CreateInstance<TexturePair>();
        pair->mainTexture = Texture(picture);
        pair->secondTexture = Texture(picture + "_second");
        return pair;
    }
    // The asset loads of everything but the pictures.
    static ResUpdateMgr::AssetRoutineSource& Others()
    {
        static ResUpdateMgr::AssetRoutineSource s_Others = nullptr;
        return s_Others;
    }
    static System::Collections::IEnumerator* Serve(System::String* name, Runtime::Class* assetClass, ObjectHolder* holder)
    {
        const std::string asked = System::String::ToUtf8(name);
        if (asked.rfind(kPrefix, 0) != 0 && Others() != nullptr)
            return Others()(name, assetClass, holder);
        if (asked.rfind(kPrefix, 0) == 0)
        {
            const std::string picture = asked.substr(std::char_traits<char>::length(kPrefix));
            Asked().push_back(picture);
            holder->set_Value(Pair(picture));
        }
        return Runtime::New<PictureBundleLoad>();
    }

    std::unique_ptr<Nuvra::ResourceManager> resources;
    Nuvra::Object* previous = nullptr;
};
