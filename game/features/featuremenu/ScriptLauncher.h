// ScriptLauncher: starts the event script its source names on a target object, with the trigger
// arguments of a menu entry (source 2, kind 2, owner 0); the event-script manager refuses a
// start while scripts may not run. IScriptIdSource answers a script id; ScriptIdValue is the
// plain one: a settable value, -1 until set. A launcher made without a source gets a
// ScriptIdValue of -1. Managed objects (the launcher keeps its source alive); main thread.
// Block 4 of the game's features.
#pragma once

#include "platform/runtime/System/Object.h"

#include <cstdint>

namespace Runtime
{
template <class T>
class ClassBuilder;
}

class IScriptIdSource
{
public:
    virtual int32_t GetScriptId() const = 0;

protected:
    ~IScriptIdSource() = default;
};

class ScriptIdValue final : public System::Object, public IScriptIdSource
{
public:
    ScriptIdValue() {}
    explicit ScriptIdValue(int32_t value) : value(value) {}

    int32_t GetScriptId() const override { return value; }
    void SetScriptId(int32_t id) { value = id; }

    static void RegisterClass(Runtime::ClassBuilder<ScriptIdValue>& builder);

private:
    int32_t value = -1;
};

class ScriptLauncher final : public System::Object
{
public:
    static constexpr uint8_t kSource = 2;
    static constexpr uint8_t kKind = 2;
    static constexpr int32_t kOwner = 0;

    ScriptLauncher();
    // source: a managed object that implements IScriptIdSource.
    template <class Source>
    explicit ScriptLauncher(Source* source) : sourceObject(source), source(source)
    {
    }

    int32_t GetScriptId() const { return source != nullptr ? source->GetScriptId() : -1; }
    void Run(System::Object* target) const;

    static void RegisterClass(Runtime::ClassBuilder<ScriptLauncher>& builder);

private:
    // The same object twice: as the collector sees it and as the id source.
    System::Object* sourceObject = nullptr;
    IScriptIdSource* source = nullptr;
};
