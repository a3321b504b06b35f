// Test support for procedural materials: the texture fixture with the procedural system created
// (the world playing), helpers that make demo archives, textures and materials with the
// procedural writer, wait for the system and read what reached the device.
#pragma once

#include "engine/core/Objects/PlayerLoop.h"
#include "engine/gfx/image/TextureFormat.h"
#include "engine/gfx/textures/procedural/ProceduralMaterial.h"
#include "engine/gfx/textures/procedural/ProceduralTexture.h"
#include "engine/gfx/textures/procedural/SubstanceArchive.h"
#include "engine/gfx/textures/procedural/SubstanceSystem.h"
#include "tests/engine/gfx/textures/TextureTestSupport.h"
#include "tools/procedural/ProceduralWriter.h"

#include <vector>

// Sets up a playing world with a procedural system on top of the texture fixture, and tears both
// down again after each test. The helpers build objects with the writer and note their instance
// IDs in one list, from which TearDown destroys them. A typical test makes an archive, textures
// and a material, waits for the system to go idle, then looks up the device's recorded uploads by
// texture.
class ProceduralTestBase : public TextureTestBase
{
protected:
    void SetUp() override
    {
        TextureTestBase::SetUp();
        SetIsWorldPlaying(true);
        Nuvra::CreateSubstanceSystem();
        system = Nuvra::GetSubstanceSystem();
    }
    void TearDown() override
    {
        // Lets pending computations finish first, so that none is still under way for an object
        // destroyed below.
        system->WaitUntilIdle(nullptr);
        // Newest first: a material made after its textures and archive goes before them. An ID
        // whose object the test already destroyed finds nothing and is skipped.
        for (auto it = made.rbegin(); it != made.rend(); ++it)
            if (Nuvra::Object* object = Nuvra::Object::IDToPointer(*it))
                DestroySingleObject(object);
        made.clear();
        // Destroying a material may have to wait for the system's thread to let go of its handle,
        // so the system must outlast the objects.
        Nuvra::DestroySubstanceSystem();
        SetIsWorldPlaying(false);
        TextureTestBase::TearDown();
    }

    // Notes the ID and returns the same pointer, so a creation call can be wrapped in place. The
    // object must already have its instance ID.
    template <class T>
    T* Keep(T* object)
    {
        made.push_back(object->GetInstanceID());
        return object;
    }

    Nuvra::SubstanceArchive* Archive(const std::vector<uint8_t>& package = ProceduralWriter::DemoPackage())
    {
        return Keep(ProceduralWriter::CreateArchive(package, "Demo Package"));
    }

    // Loaded textures (post-load step run) for the UIDs.
    std::vector<int32_t> Textures(const std::vector<uint32_t>& uids, int format = 1)
    {
        std::vector<int32_t> ids;
        for (uint32_t uid : uids)
        {
            ProceduralWriter::TextureRecipe recipe;
            recipe.packageUID = uid;
            recipe.format = format;
            Nuvra::ProceduralTexture* texture = Keep(ProceduralWriter::CreateTexture(recipe, "Demo Output"));
            texture->OnAfterLoad(0);
            // IDs keep the order of the UIDs, so the result at index 1 belongs to the second UID.
            ids.push_back(texture->GetInstanceID());
        }
        return ids;
    }

    // A loaded material (post-load step run, so a behaviour 1 material asks for its generation).
    Nuvra::ProceduralMaterial* Material(ProceduralWriter::MaterialRecipe recipe)
    {
        Nuvra::ProceduralMaterial* material = Keep(ProceduralWriter::CreateMaterial(recipe));
        material->OnAfterLoad(0);
        return material;
    }

    // Only fills in a description and creates nothing, so a test can still change it before
    // passing it to Material. A null archive is stored as ID 0.
    ProceduralWriter::MaterialRecipe Recipe(Nuvra::SubstanceArchive* archive, const std::vector<int32_t>& textures,
                                        int behavior = 1)
    {
        ProceduralWriter::MaterialRecipe recipe;
        recipe.archive = archive != nullptr ? archive->GetInstanceID() : 0;
        recipe.textures = textures;
        recipe.loadingBehavior = behavior;
        return recipe;
    }

    // Gives null for an ID without an object or with one of another type. The upload helpers below
    // use the result unchecked, so they need the ID of a live procedural texture.
    static Nuvra::ProceduralTexture* TextureOf(int32_t id)
    {
        return dynamic_cast<Nuvra::ProceduralTexture*>(Nuvra::Object::IDToPointer(id));
    }

    // The bytes of the last upload of the texture.
    std::vector<uint8_t> LastUpload(int32_t textureID) const
    {
        const uint32_t deviceID = TextureOf(textureID)->GetTextureID();
        // Searches from the end, so the first match is the newest upload; with no match the result
        // is empty.
        for (auto it = device->uploads.rbegin(); it != device->uploads.rend(); ++it)
            if (uint32_t(it->texture) == deviceID)
                return it->bytes;
        return {};
    }
    // Counts over the whole recorded list, so tests compare the values from before and after a
    // step.
    size_t UploadCount(int32_t textureID) const
    {
        const uint32_t deviceID = TextureOf(textureID)->GetTextureID();
        size_t count = 0;
        for (const auto& upload : device->uploads)
            count += uint32_t(upload.texture) == deviceID ? 1 : 0;
        return count;
    }

    Nuvra::SubstanceSystem* system = nullptr;
    // Instance IDs instead of pointers, in order of creation, so a test may destroy an object
    // early.
    std::vector<int32_t> made;
};
