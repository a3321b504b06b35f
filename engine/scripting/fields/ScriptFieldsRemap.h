// The operations of persistent-pointer remapping of script fields (transfer kind 0x0107,
// ReferenceRemapTransfer, references only): object-reference fields, GUI style fields (eight
// backgrounds in state order, then the font), arrays and Lists of both, and the nested classes
// holding them. Each field's references are presented to the remapping function with the
// field's meta flags pushed (0x800 or-ed with the enclosing flags); with write-back the answers
// replace the instance IDs, and every reference field then holds the managed object of its
// (new or kept) instance ID. Null style fields and nested objects are created; a null array
// becomes an empty one only with write-back.
//
// Register once at start-up on the main thread; the operations run on the remapping thread.
#pragma once

// Installs the remap table into the script-field framework.
void RegisterRemapScriptFieldOperations();
