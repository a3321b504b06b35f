// The operations of the type tree of script fields (transfer kind 6, TypeTreeBuildTransfer):
// each command adds its field's nodes below the current node, in command order (base-class
// fields first). Node names, type names, byte sizes, versions and meta flags are file format:
// scalars with their width (1- and 2-byte ones aligned after the field), strings as "string"
// over an "Array" of "char", value classes with their members, references as "PPtr<$Class>"
// (12 bytes), arrays and Lists as "vector" / "Array" / "data", nested classes under their class
// name and arrays of them with a "Generic Mono" element described once. The tree does not depend
// on the instance's values; the instance may be absent (only a null class-typed nested field of
// a present instance is given a new default instance, as in the other kinds).
//
// Register once at start-up on the main thread; the operations run on the transferring thread.
#pragma once

// Installs the type-tree table into the script-field framework.
void RegisterTypeTreeScriptFieldOperations();
