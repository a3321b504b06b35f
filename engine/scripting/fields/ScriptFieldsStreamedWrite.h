// The operations of the streamed write of script fields (transfer kind 3, StreamWriteTransfer):
// what each command of a script class's write list puts into the stream. Little-endian values,
// no names, no types; 4-byte alignment after 1- and 2-byte values, after strings (and each
// string element), after arrays of 1- and 2-byte elements, and inside the gradient and GUI
// style forms (a style: its name, eight states, four rect offsets, its font and settings in
// stored order, aligned after the name, the rich-text flag and the stretch flags).
// Arrays and Lists: a 32-bit element count, then the elements; a null array or List is written
// as count 0. A null string is written as the empty string, a null object reference as instance
// ID 0, a null curve / gradient / rect offset / GUI style as the type's default value; a null serializable
// nested field (or nested-class array element) is filled with a new default instance first.
// Object references travel as (file ID, path ID) when the transfer writes a file, otherwise as
// (instance ID, 0).
//
// Register once at start-up on the main thread, before script objects are written; the
// operations then run on whichever thread writes (the caller owns the objects written).
#pragma once

// Installs the streamed-write table into the script-field framework.
void RegisterStreamedWriteScriptFieldOperations();
