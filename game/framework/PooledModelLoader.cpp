/*
 * Queues load requests and answers them in batches, using two lists that trade places. Load
 * appends to pending; Step takes that list as answering and puts the emptied one in its place, so
 * loads asked for in a callback gather for a later Step. The done and released flags on each load
 * decide whether it is made, called back or queued again. Makers sit in a static table shared by
 * all loaders.
 */
#include "game/framework/PooledModelLoader.h"

#include "engine/scripting/api/core/GameObject.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/List.h"

void PooledLoad::RegisterClass(Runtime::ClassBuilder<PooledLoad>& builder)
{
    builder.Field("kind", &PooledLoad::kind);
    builder.Field("request", &PooledLoad::request);
    builder.Field("owner", &PooledLoad::owner);
    builder.Field("visible", &PooledLoad::visible);
    builder.Field("position", &PooledLoad::position);
    builder.Field("rotation", &PooledLoad::rotation);
    builder.Field("valueA", &PooledLoad::valueA);
    builder.Field("valueB", &PooledLoad::valueB);
    builder.Field("object", &PooledLoad::object);
    builder.Field("done", &PooledLoad::done);
    builder.Field("released", &PooledLoad::released);
}

System::Collections::Generic::List<PooledLoad*>* PooledModelLoader::Pending()
{
    // Null on first use, and again after the first swap in Step, because answering starts out
    // null.
    if (pending == nullptr)
        pending = Runtime::New<System::Collections::Generic::List<PooledLoad*>>();
    return pending;
}

PooledLoad* PooledModelLoader::Load(int32_t kind, System::Object* request, System::Object* owner, bool visible,
                                    NuvraEngine::Vector3 position, NuvraEngine::Quaternion rotation, float valueA,
                                    float valueB)
{
    auto* load = Runtime::New<PooledLoad>();
    load->kind = kind;
    load->request = request;
    load->owner = owner;
    load->visible = visible;
    load->position = position;
    load->rotation = rotation;
    load->valueA = valueA;
    load->valueB = valueB;
    Pending()->Add(load);
    return load;
}

int32_t PooledModelLoader::Step()
{
    // A callback's own Step answers nothing: its loads wait for the next frame's.
    if (answering != nullptr && answering->GetCount() > 0)
        return 0;
    System::Collections::Generic::List<PooledLoad*>* batch = Pending();
    if (batch->GetCount() == 0)
        return 0;
    pending = answering;
    answering = batch;
    // When a maker or a callback raises, the loads not yet answered go back to the queue.
    struct Requeue
    {
        PooledModelLoader* loader;
        System::Collections::Generic::List<PooledLoad*>* batch;
        ~Requeue()
        {
            // With loads A, B and C and a raise in B's maker, A and B are already done, so C alone
            // is queued again, behind loads that callbacks added meanwhile. After a full pass
            // nothing qualifies.
            for (int32_t i = 0; i < batch->GetCount(); ++i)
                if (!batch->Get(i)->done && !batch->Get(i)->released)
                    loader->Pending()->Add(batch->Get(i));
            // Step refuses to run while answering holds loads, so the batch must be emptied on a
            // raise too.
            batch->Clear();
        }
    } requeue{this, batch};
    int32_t answered = 0;
    for (int32_t i = 0; i < batch->GetCount(); ++i)
    {
        PooledLoad* load = batch->Get(i);
        // A Release in an earlier callback may have marked the rest of this batch.
        if (load->released || load->done)
            continue;
        const Maker maker = GetMaker(load->kind);
        // Set before the maker runs, so a load whose maker or callback raises is not queued again.
        load->done = true;
        load->object = maker != nullptr ? maker(load) : nullptr;
        ++answered;
        if (onLoaded != nullptr)
            onLoaded->Invoke(load);
    }
    return answered;
}

void PooledModelLoader::Release()
{
    for (System::Collections::Generic::List<PooledLoad*>* list : {pending, answering})
    {
        if (list == nullptr)
            continue;
        for (int32_t i = 0; i < list->GetCount(); ++i)
            if (!list->Get(i)->done)
                list->Get(i)->released = true;
    }
    // Only pending is cleared here: Step may still be walking answering, and it skips the marked
    // loads and empties that list itself.
    Pending()->Clear();
}

int32_t PooledModelLoader::GetPendingCount()
{
    return Pending()->GetCount();
}

void PooledModelLoader::SetMaker(int32_t kind, Maker maker)
{
    // With kKindCount at 16, kinds 0 to 15 have a slot; -1 or 16 is ignored here and gets null
    // from GetMaker.
    if (kind >= 0 && kind < kKindCount)
        s_Makers[kind] = maker;
}

PooledModelLoader::Maker PooledModelLoader::GetMaker(int32_t kind)
{
    return kind >= 0 && kind < kKindCount ? s_Makers[kind] : nullptr;
}

void PooledModelLoader::RegisterClass(Runtime::ClassBuilder<PooledModelLoader>& builder)
{
    builder.Field("onLoaded", &PooledModelLoader::onLoaded);
    builder.Field("pending", &PooledModelLoader::pending);
    builder.Field("answering", &PooledModelLoader::answering);
}
