// The operations of the byte-swapped streamed read of script fields (transfer kind 2,
// SwappedStreamReadTransfer): the layout of the streamed read, stored in the other byte order.
// Every 2-, 4- and 8-byte value (single fields, array elements member by member, counts, string
// lengths, the members of curves, gradients, rect offsets and GUI styles, file and path IDs) is
// reversed as a whole; 1-byte values, string bytes and Color32 words keep their stream order.
// Everything else (reuse and creation of strings, arrays, Lists and objects, object
// resolution, the style's after-deserialize call, the refusal of damaged counts) is as the
// streamed read. The kind has no cached list: each call builds and frees its own.
//
// Register once at start-up on the main thread; the operations then run on the reading thread.
#pragma once

// Installs the byte-swapped read table into the script-field framework.
void RegisterSwappedReadScriptFieldOperations();
