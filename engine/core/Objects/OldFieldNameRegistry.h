// The names fields had in earlier layouts of a class. A class whose field was renamed registers,
// from its class initialisation hook, (type name, old field name, current field name); when the
// safe reader looks a field up by its current name in a stored type tree and finds no node of
// that name, a node carrying one of the registered old names is taken instead.
//
// The registry refers to the names it is given and never copies them: pass texts that live for
// the whole run (literals). Registration happens during start-up, before files are read; lookups
// may come from any reading thread. Every operation takes the registry's lock and never fails.
#pragma once

class OldFieldNameRegistry
{
public:
    static OldFieldNameRegistry& Get();

    void Register(const char* typeName, const char* oldName, const char* newName);
    // Whether any old name is registered for the current field `newName` of `typeName`.
    bool HasOldNames(const char* typeName, const char* newName) const;
    // Whether `storedName` is a registered old name of the current field `newName` of `typeName`.
    bool IsOldName(const char* typeName, const char* newName, const char* storedName) const;

private:
    OldFieldNameRegistry();
    struct Storage;
    Storage* m_Storage;
};

void RegisterOldFieldName(const char* typeName, const char* oldName, const char* newName);
// The name the class registration hooks of the object model use for `RegisterOldFieldName`.
inline void RegisterAllowNameConversion(const char* typeName, const char* oldName, const char* newName)
{
    RegisterOldFieldName(typeName, oldName, newName);
}
