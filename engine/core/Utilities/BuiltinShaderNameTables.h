// The built-in shader parameter name tables as the property-name IDs see them: the graphics
// layer owns the real tables (built-in vector parameters, matrix parameters and texture names)
// and installs an implementation of this interface with `ShaderPropertyName::SetBuiltinNameTables`
// before the runtime statics are created. The implementation outlives the property-name tables.
// Called on the main thread only.
#pragma once

class BuiltinShaderNameTables
{
public:
    enum Table
    {
        kVectorTable = 0,
        kMatrixTable = 1,
        kTextureTable = 2,
    };

    // Builds the lookup tables once; `Release` frees them. Called when the property-name tables
    // are created and destroyed.
    virtual void Initialize() = 0;
    virtual void Release() = 0;
    // The index of a name in one table (true), or false when the table does not know it.
    virtual bool FindIndex(Table table, const char* name, int& index) const = 0;
    // The name at an index of one table, or null when there is none.
    virtual const char* GetName(Table table, int index) const = 0;

protected:
    ~BuiltinShaderNameTables() = default;
};
