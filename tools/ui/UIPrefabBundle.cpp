/*
 * Turns prefab specs, a sprite set and live scriptable objects into the bytes of one bundle.
 * BuildUIAssetBundle first gives the objects to be stored their path IDs in g_PathIDs, then fills
 * the bundle object's container and preload table, and after that serializes the objects. The
 * numbering has to be finished before the first object is serialized, because references pass
 * through the ToFileIdentifier hook, which looks them up in that map. WritingScope installs the
 * hook and owns the temporary objects, so a later return at any step cleans up. A failure gives
 * empty bytes and a message in `error`.
 */
#include "tools/ui/UIPrefabBundle.h"

#include "engine/core/Containers/DynamicArray.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/GameObject.h"
#include "engine/core/Objects/ObjectHooks.h"
#include "engine/scripting/api/audio/AudioClip.h"
#include "engine/gfx/textures/Sprite.h"
#include "engine/gfx/textures/Texture2D.h"
#include "engine/scripting/MonoBehaviour.h"
#include "engine/scripting/MonoScript.h"
#include "engine/scripting/ScriptingManager.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/MonoBehaviour.h"
#include "engine/scripting/api/core/ScriptableObject.h"
#include "engine/serialize/MemoryCacheWriter.h"
#include "engine/serialize/StreamWriteTransfer.h"
#include "engine/serialize/TypeTree.h"
#include "engine/serialize/TypeTreeBuildTransfer.h"
#include "engine/serialize/assets/AssetBundle.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "platform/runtime/Class.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/String.h"
#include "tools/serialize/BundleStreamWriter.h"
#include "tools/serialize/SerializedFileBuilder.h"
#include "tools/ui/UIPrefab.h"
#include "tools/ui/UISpriteSet.h"

#include <cctype>
#include <algorithm>
#include <map>
#include <memory>
#include <set>

namespace
{
// Path IDs of the objects being written, by instance ID (every reference is into the file).
std::map<int32_t, int64_t> g_PathIDs;

// Tells the serializer where a referenced object lies. File 0 is the file being written; an
// instance ID with no entry gets path ID 0, so a reference to an object that is not stored is
// written as none. Using find rather than operator[] keeps unknown IDs from being added to the
// map.
void ToFileIdentifier(int32_t instanceID, int32_t& fileID, int64_t& pathID)
{
    const auto found = g_PathIDs.find(instanceID);
    fileID = 0;
    pathID = found != g_PathIDs.end() ? found->second : 0;
}

std::string LowerCase(std::string text)
{
    // A plain char above 127 may be negative, and tolower is undefined for such values, hence the
    // cast to unsigned char first.
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Walks up the parent chain starting at the class itself, so a class counts as derived from
// itself. A null class gives false.
bool DerivesFrom(Runtime::Class* klass, Runtime::Class* base)
{
    for (Runtime::Class* at = klass; at != nullptr; at = at->GetParent())
        if (at == base)
            return true;
    return false;
}

bool IsScriptClass(Runtime::Class* klass)
{
    return DerivesFrom(klass, Runtime::ClassOf<NuvraEngine::MonoBehaviour>());
}

// What the writing makes and takes away again: the hook, the holder and the scripts it made.
struct WritingScope
{
    // Members are initialised in declaration order: `previous` must take the current hooks before
    // `hooks` copies them. The copy then differs in one entry, and the other hooks go on working
    // during the build.
    PersistentManagerHooks previous = GetPersistentManagerHooks();
    PersistentManagerHooks hooks = previous;
    NuvraEngine::GameObject* holder = nullptr;
    std::vector<Nuvra::MonoScript*> madeScripts;

    WritingScope()
    {
        hooks.instanceIDToSerializedObjectIdentifier = &ToFileIdentifier;
        SetPersistentManagerHooks(&hooks);
        // The map is global, so two builds cannot overlap: a second scope would clear numbers that
        // the first still needs.
        g_PathIDs.clear();
        holder = Runtime::New<NuvraEngine::GameObject>(System::String::NewUtf8("UI Prefab Holder"));
        // Switched off before the first prefab is built under it, since objects put under an
        // active holder would wake.
        holder->SetActive(false);
    }
    // The holder goes first and takes the prefab nodes under it along, as their components refer
    // to the made scripts. The scripts follow, and then the former hooks are put back.
    ~WritingScope()
    {
        NuvraEngine::Object::DestroyImmediate(holder);
        for (Nuvra::MonoScript* script : madeScripts)
            DestroySingleObject(script);
        SetPersistentManagerHooks(&previous);
        g_PathIDs.clear();
    }
};

struct WrittenPrefab
{
    // Points into the caller's prefab vector, which must stay unchanged while this record is in
    // use.
    const UIPrefabSpec* spec;
    std::vector<NuvraEngine::GameObject*> nodes;
    // The prefab's native objects in writing order: each node's game object, then its components.
    std::vector<Nuvra::Object*> objects;
};

// Finds the damage entry aimed at one native object, or null when the object is to be written
// whole. Entries with another prefab's name, a node index past the end or no class are passed over
// without an error. The first match wins, so a second entry for the same component has no effect.
const UIPrefabDamage* FindDamage(const std::vector<UIPrefabDamage>& damage, const WrittenPrefab& prefab,
                                 Nuvra::Object& object)
{
    for (const UIPrefabDamage& entry : damage)
    {
        if (entry.prefab != prefab.spec->name || entry.node >= prefab.nodes.size() || entry.component == nullptr)
            continue;
        System::Object* component = prefab.nodes[entry.node]->GetComponent(entry.component->GetTypeObject());
        auto* wrapper = dynamic_cast<NuvraEngine::Object*>(component);
        // Comparing native pointers ties the entry to this very component, not to one of the same
        // class on another node.
        if (wrapper != nullptr && wrapper->GetCachedPtr() == &object)
            return &entry;
    }
    return nullptr;
}

// Runs the object's own field transfer into a memory buffer. The caller gets the record as plain
// bytes, which it can cut short or store under a script type.
std::vector<uint8_t> StreamedBytes(Nuvra::Object& object)
{
    DynamicArray<uint8_t> stored(kMemSerialization);
    MemoryCacheWriter sink(stored);
    StreamWriteTransfer writer(kTransferSerializedFileIO);
    writer.GetCursor().Begin(sink);
    object.TransferFields(writer);
    // Ends the writing before `stored` is read, so that the copy below holds the whole record.
    writer.GetCursor().CompleteWriting();
    return std::vector<uint8_t>(stored.begin(), stored.end());
}
} // namespace

std::vector<uint8_t> BuildUIPrefabBundle(const std::string& bundleName, const UISpriteSet& sprites,
                                         const std::vector<UIPrefabSpec>& prefabs, std::string& error,
                                         const std::vector<UIPrefabDamage>& damage, bool compressed)
{
    return BuildUIAssetBundle(bundleName, sprites, prefabs, {}, error, damage, compressed);
}

std::vector<uint8_t> BuildUIAssetBundle(const std::string& bundleName, const UISpriteSet& sprites,
                                        const std::vector<UIPrefabSpec>& prefabs,
                                        const std::vector<NuvraEngine::ScriptableObject*>& assets, std::string& error,
                                        const std::vector<UIPrefabDamage>& damage, bool compressed)
{
    ScriptingManager* manager = GetScriptingManagerPtr();
    if (manager == nullptr)
    {
        error = "no script manager to find the prefabs' scripts";
        return {};
    }
    // A script field's stored type names only the classes registered: a field holding an audio
    // source is left out until the engine's audio classes are (the script host's hooks register
    // them). They are registered here, so the same prefabs give the same bytes whatever ran before.
    RegisterNuvraEngineAudioClasses();
    WritingScope scope;
    // Path ID 1 belongs to the bundle object, which is added with a literal 1 further down. One
    // counter serves all other kinds of object, so no two share a number.
    int64_t nextPathID = 2;

    // The script objects first: a component added for a class with a script refers to it.
    std::vector<Nuvra::MonoScript*> scripts;
    std::set<Runtime::Class*> seen;
    // Gives the script of a class, making one when the manager has none, and numbers and lists it
    // the first time the class is met. `seen` keeps the list free of repeats: three components of
    // one class give one script and one path ID. A null result means `error` is set.
    auto scriptOf = [&](Runtime::Class* klass) -> Nuvra::MonoScript* {
        Nuvra::MonoScript* script = manager->FindScriptByClass(klass);
        if (script == nullptr)
        {
            script = Nuvra::MonoScript::CreateForClass(klass);
            if (script == nullptr)
            {
                error = "cannot make the script of " + std::string(klass->GetName());
                return nullptr;
            }
            // Noted so that the scope destroys it. A script the manager already had skips this
            // step and outlives the build.
            scope.madeScripts.push_back(script);
        }
        if (seen.insert(klass).second)
        {
            scripts.push_back(script);
            g_PathIDs[script->GetInstanceID()] = nextPathID++;
        }
        return script;
    };
    // Native component classes need no script object, and a class already in `seen` is not looked
    // up again.
    for (const UIPrefabSpec& prefab : prefabs)
        for (const UINodeSpec& node : prefab.nodes)
            for (const UIComponentSpec& component : node.components)
                if (IsScriptClass(component.klass) && seen.count(component.klass) == 0 &&
                    scriptOf(component.klass) == nullptr)
                    return {};
    // A stored asset refers to its script through its behaviour: one made here is assigned to it,
    // keeping the asset's instance and fields.
    std::vector<Nuvra::MonoBehaviour*> storedAssets;
    for (NuvraEngine::ScriptableObject* asset : assets)
    {
        // A null entry, a null cached pointer and a native object of another kind all end in the
        // error below, before the asset's class is used.
        auto* behaviour =
            asset != nullptr ? dynamic_cast<Nuvra::MonoBehaviour*>(static_cast<Nuvra::Object*>(asset->GetCachedPtr()))
                             : nullptr;
        if (behaviour == nullptr)
        {
            error = "a stored asset is not a live scriptable object";
            return {};
        }
        Nuvra::MonoScript* script = scriptOf(asset->GetClass());
        if (script == nullptr)
            return {};
        if (behaviour->GetScriptInstanceID() != script->GetInstanceID())
            behaviour->AssignScript(script->GetInstanceID(), asset);
        storedAssets.push_back(behaviour);
    }
    // The common start of the preload slices of prefabs and stored assets: the scripts, then each
    // sprite, followed by its texture where that texture is new.
    std::vector<int32_t> shared;
    for (Nuvra::MonoScript* script : scripts)
        shared.push_back(script->GetInstanceID());
    // Sprites packed into one atlas share its texture: stored once.
    std::vector<Nuvra::Texture2D*> textures;
    for (const UISpriteSet::Entry& entry : sprites.Entries())
    {
        // With the next ID at 5, two sprites on one atlas get 5 and 7, and the atlas gets 6.
        g_PathIDs[entry.sprite->GetInstanceID()] = nextPathID++;
        shared.push_back(entry.sprite->GetInstanceID());
        if (std::find(textures.begin(), textures.end(), entry.texture) != textures.end())
            continue;
        textures.push_back(entry.texture);
        g_PathIDs[entry.texture->GetInstanceID()] = nextPathID++;
        shared.push_back(entry.texture->GetInstanceID());
    }
    // The engine assets the prefabs' components refer to, each once, in the order first listed.
    std::vector<Nuvra::Object*> engineAssets;
    // emplace does nothing for an instance ID that is already numbered, so the counter moves on
    // and the asset is listed just for a new one. A mesh that two prefabs list keeps its first
    // number and is stored once.
    for (const UIPrefabSpec& prefab : prefabs)
        for (Nuvra::Object* asset : prefab.assets)
            if (asset != nullptr && g_PathIDs.emplace(asset->GetInstanceID(), nextPathID).second)
            {
                ++nextPathID;
                engineAssets.push_back(asset);
            }
    // Numbered after the scripts, sprites and engine assets, so that those lie at lower path IDs
    // when the loader reads in path order.
    for (Nuvra::MonoBehaviour* asset : storedAssets)
        g_PathIDs[asset->GetInstanceID()] = nextPathID++;

    std::vector<WrittenPrefab> written;
    for (const UIPrefabSpec& prefab : prefabs)
    {
        WrittenPrefab out{&prefab, {}, {}};
        std::string buildError;
        // Failure shows in two ways: a null root, or a message even though a root came back. A
        // null root without a message is reported as a prefab with no nodes.
        if (BuildUIPrefab(prefab, sprites, scope.holder, buildError, &out.nodes) == nullptr || !buildError.empty())
        {
            error = buildError.empty() ? prefab.name + ": the prefab has no nodes" : buildError;
            return {};
        }
        // The loader reads in path order and a script field takes only a behaviour read before
        // it: the controls come after the graphics, groups and transforms they point at, and the
        // scroll views after the scrollbars they point at.
        std::vector<Nuvra::Object*> controls;
        std::vector<Nuvra::Object*> scrollViews;
        for (NuvraEngine::GameObject* node : out.nodes)
        {
            auto* native = static_cast<Nuvra::GameObject*>(node->GetCachedPtr());
            out.objects.push_back(native);
            for (int i = 0; i < native->GetComponentCount(); ++i)
            {
                Nuvra::Component& component = native->GetComponentAtIndex(i);
                Runtime::Class* script = component.IsMonoBehaviour()
                                             ? static_cast<Nuvra::MonoBehaviour&>(component).GetScriptClass()
                                             : nullptr;
                // Scroll views are tested for first, so a class that matches both tests goes into
                // the last group.
                if (script != nullptr && DerivesFrom(script, Runtime::ClassOf<NuvraEngine::UI::ScrollRect>()))
                    scrollViews.push_back(&component);
                else if (script != nullptr && DerivesFrom(script, Runtime::ClassOf<NuvraEngine::UI::Selectable>()))
                    controls.push_back(&component);
                else
                    out.objects.push_back(&component);
            }
        }
        // For node A with an image and a control, and node B with an image, the order is A, A's
        // image, B, B's image, A's control. The path IDs given below follow this order.
        out.objects.insert(out.objects.end(), controls.begin(), controls.end());
        out.objects.insert(out.objects.end(), scrollViews.begin(), scrollViews.end());
        for (Nuvra::Object* object : out.objects)
            g_PathIDs[object->GetInstanceID()] = nextPathID++;
        written.push_back(std::move(out));
    }

    SerializedFileBuilder builder;
    auto* bundle = static_cast<Nuvra::AssetBundle*>(
        ProduceObjectOfClass<Nuvra::AssetBundle>(kMemBaseObject, kCreateObjectFromLoadingThread));
    bundle->m_AssetBundleName = bundleName.c_str();
    // Adds a container entry whose preload objects are one run of the bundle's single preload
    // table. The index is taken before the slice is appended: a first slice of 5 IDs gives index 0
    // and size 5, and the next entry starts at index 5.
    auto addEntry = [&](const std::string& name, int32_t asset, const std::vector<int32_t>& slice) {
        Nuvra::AssetInfo info;
        info.preloadIndex = int32_t(bundle->m_PreloadTable.size());
        info.preloadSize = int32_t(slice.size());
        info.asset = asset;
        for (int32_t id : slice)
            bundle->m_PreloadTable.PushBack(id);
        bundle->m_Container.emplace(LowerCase(name), info);
        // The entry that brings the container to size one becomes the main asset, so the order of
        // the loops below decides it: prefabs, named engine assets, stored assets, sprites.
        if (bundle->m_Container.size() == 1)
            bundle->m_MainAsset = info;
    };
    for (const WrittenPrefab& prefab : written)
    {
        // A fresh copy for each prefab, so that the IDs appended for one do not reach the next
        // one's slice.
        std::vector<int32_t> slice = shared;
        for (Nuvra::Object* asset : prefab.spec->assets)
            if (asset != nullptr)
                slice.push_back(asset->GetInstanceID());
        for (Nuvra::Object* object : prefab.objects)
            slice.push_back(object->GetInstanceID());
        addEntry(prefab.spec->name, prefab.objects.front()->GetInstanceID(), slice);
    }
    // A named asset that has no path ID is skipped without an error, as its entry would be written
    // as a reference to nothing.
    for (const UIPrefabSpec& prefab : prefabs)
        for (const auto& [name, asset] : prefab.namedAssets)
            if (asset != nullptr && g_PathIDs.count(asset->GetInstanceID()) != 0)
                addEntry(name, asset->GetInstanceID(), {asset->GetInstanceID()});
    for (Nuvra::MonoBehaviour* asset : storedAssets)
    {
        std::vector<int32_t> slice = shared;
        slice.push_back(asset->GetInstanceID());
        addEntry(asset->GetName(), asset->GetInstanceID(), slice);
    }
    // A sprite needs no script, so its slice is itself and its texture. An atlas is listed again
    // for each of its sprites although it is stored once.
    for (const UISpriteSet::Entry& entry : sprites.Entries())
        addEntry(entry.name, entry.sprite->GetInstanceID(), {entry.sprite->GetInstanceID(), entry.texture->GetInstanceID()});
    // The container and preload table hold instance IDs, which the hook turns into path IDs during
    // this call. The object is not needed afterwards and is destroyed at once.
    builder.AddObject(1, *bundle);
    Nuvra::Object::DestroyPreparedObject(bundle);

    // The layout is built from the live object, so for a cut record it still describes the whole
    // one.
    auto layout = [](Nuvra::Object& object) {
        auto tree = std::make_unique<TypeTree>();
        TypeTreeBuildTransfer::BuildObjectTypeTree(object, *tree, kTransferSerializedFileIO);
        return tree;
    };
    std::map<int32_t, int16_t> scriptTypes;
    // A script behaviour's stored type is its script's: the behaviour's fields and the script's,
    // under a key of its own.
    auto addScriptObject = [&](Nuvra::Object& object, const std::vector<uint8_t>& bytes) {
        const auto found = scriptTypes.find(static_cast<Nuvra::MonoBehaviour&>(object).GetScriptInstanceID());
        const int16_t scriptType = found != scriptTypes.end() ? found->second : int16_t(-1);
        // The key is -1 minus the script type index: index 0 gives -1 and index 1 gives -2, so
        // scripts do not share a stored type. The temporary tree from `layout` lives until this
        // statement ends, which covers the call.
        builder.AddRawObject(g_PathIDs[object.GetInstanceID()], object.GetClassID(), bytes, layout(object).get(),
                             -1 - scriptType, scriptType);
    };
    // Has to run before addScriptObject is called, as it fills `scriptTypes`; a behaviour whose
    // script is not in there is stored with script type -1.
    for (Nuvra::MonoScript* script : scripts)
    {
        const int64_t pathID = g_PathIDs[script->GetInstanceID()];
        builder.AddObject(pathID, *script);
        LocalObjectIdentifier identifier;
        identifier.fileID = 0;
        identifier.pathID = pathID;
        scriptTypes[script->GetInstanceID()] = builder.AddScriptType(identifier);
    }
    for (const UISpriteSet::Entry& entry : sprites.Entries())
        builder.AddObject(g_PathIDs[entry.sprite->GetInstanceID()], *entry.sprite);
    for (Nuvra::Texture2D* texture : textures)
        builder.AddObject(g_PathIDs[texture->GetInstanceID()], *texture);
    for (Nuvra::Object* asset : engineAssets)
        builder.AddObject(g_PathIDs[asset->GetInstanceID()], *asset);
    for (Nuvra::MonoBehaviour* asset : storedAssets)
        addScriptObject(*asset, StreamedBytes(*asset));
    for (const WrittenPrefab& prefab : written)
        for (Nuvra::Object* object : prefab.objects)
        {
            const UIPrefabDamage* hurt = FindDamage(damage, prefab, *object);
            // The component that is left out keeps its path ID and its place in the preload slice,
            // so references to it lead to a record that does not exist.
            if (hurt != nullptr && hurt->kind == UIPrefabDamage::Kind::MissingComponent)
                continue;
            const int64_t pathID = g_PathIDs[object->GetInstanceID()];
            // Whole native objects go straight to the builder. A script behaviour needs its script
            // type and a damaged object needs altered bytes, so both are added as raw records.
            if (!object->IsMonoBehaviour() && hurt == nullptr)
            {
                builder.AddObject(pathID, *object);
                continue;
            }
            std::vector<uint8_t> bytes = StreamedBytes(*object);
            // The division rounds down: a record of 101 bytes keeps its first 50.
            if (hurt != nullptr)
                bytes.resize(bytes.size() / 2);
            if (!object->IsMonoBehaviour())
            {
                builder.AddRawObject(pathID, object->GetClassID(), bytes, layout(*object).get());
                continue;
            }
            addScriptObject(*object, bytes);
        }

    BundleStreamWriter writer;
    writer.SetCompressed(compressed);
    writer.AddFile("CAB-" + bundleName, builder.Build());
    return writer.Build();
}
