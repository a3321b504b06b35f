/*
 * Builds live sprite-list objects by finding their class and field by name at run time, then
 * writes them through BuildUIAssetBundle. BuildUISpriteListBundle destroys its lists last, because
 * the writer reads their fields while it runs.
 */
#include "tools/ui/UISpriteListFixture.h"

#include "engine/scripting/api/core/ScriptableObject.h"
#include "engine/scripting/api/graphics/Sprite.h"
#include "platform/runtime/Class.h"
#include "platform/runtime/Field.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/String.h"
#include "tools/ui/UIPrefab.h"
#include "tools/ui/UIPrefabBundle.h"

NuvraEngine::ScriptableObject* MakeUISpriteList(const std::string& name, const std::vector<NuvraEngine::Sprite*>& sprites)
{
    Runtime::Class* listClass = nullptr;
    // Stops at the first image that has the class, looked up with an empty namespace.
    for (int32_t i = 0; i < Runtime::MetadataRegistry::GetImageCount() && listClass == nullptr; ++i)
        listClass = Runtime::MetadataRegistry::FindClass(Runtime::MetadataRegistry::GetImageAt(i), "", "UISpriteList");
    if (listClass == nullptr)
        return nullptr;
    NuvraEngine::ScriptableObject* list = NuvraEngine::ScriptableObject::CreateInstanceFromType(listClass->GetTypeObject());
    if (list == nullptr)
        return nullptr;
    const Runtime::Field* field = list->GetClass()->FindField("sprites");
    if (field == nullptr)
        return nullptr;
    // One slot per given sprite, nulls included, so indexes match `sprites`. The array is then
    // stored straight at the field's offset from the start of the object.
    auto* array = System::ArrayOf<NuvraEngine::Sprite*>::New(static_cast<int32_t>(sprites.size()));
    for (size_t i = 0; i < sprites.size(); ++i)
        array->At(static_cast<int32_t>(i)) = sprites[i];
    *reinterpret_cast<System::ArrayOf<NuvraEngine::Sprite*>**>(reinterpret_cast<char*>(list) + field->GetOffset()) = array;
    list->set_name(System::String::NewUtf8(name.c_str()));
    return list;
}

// A list that is null or no longer live is left alone.
void DestroyUISpriteList(NuvraEngine::ScriptableObject* list)
{
    if (NuvraEngine::Object::op_Implicit(list))
        NuvraEngine::Object::DestroyImmediate(list);
}

std::vector<uint8_t> BuildUISpriteListBundle(const std::string& bundleName, const UISpriteSet& sprites,
                                             const std::vector<UISpriteListSpec>& lists, std::string& error,
                                             bool compressed)
{
    std::vector<NuvraEngine::ScriptableObject*> made;
    for (const UISpriteListSpec& spec : lists)
    {
        NuvraEngine::ScriptableObject* list = MakeUISpriteList(spec.name, spec.sprites);
        if (list == nullptr)
        {
            error = "cannot make the sprite list " + spec.name + " (no \"UISpriteList\" class with \"sprites\")";
            break;
        }
        made.push_back(list);
    }
    std::vector<uint8_t> bytes;
    // Fewer lists than specs means one failed: `error` is set and the bytes stay empty. With no
    // specs the sizes match at 0, and the bundle holds the sprites alone.
    if (made.size() == lists.size())
        bytes = BuildUIAssetBundle(bundleName, sprites, {}, made, error, {}, compressed);
    // Runs after a failure too, for the lists made before it.
    for (NuvraEngine::ScriptableObject* list : made)
        DestroyUISpriteList(list);
    return bytes;
}
