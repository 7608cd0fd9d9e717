// The shared file layer every module that opens files compiles in.
//
// Paths written for Windows work here: '\' and '/' both separate components,
// a drive prefix "C:" maps to the root, and a path that does not exist as
// written is matched component by component ignoring case. A file opened
// for reading (modes 1 and 4) and not found as named is also looked for in a
// folder named after its extension; a write never lands in another folder.
#pragma once

#include <stdint.h>
#include <stdio.h>

#define FILE_PATH_MAX 260 // longer names are refused

// Modes 1..6: read, write, append, read+update, write+update, append+update.
// binary 1 opens in binary mode. Null for a null name, a bad mode or flag, a
// name of FILE_PATH_MAX bytes or more, or a file that does not open.
FILE* open_file(const char* name, int32_t mode, int32_t binary);

// Turns a script path into the host path open_file would try first: '\' to
// '/', a drive prefix to '/', case-insensitive component matching where the
// path does not exist as written. Returns 0 when the name is too long.
int resolve_path(const char* name, char* out, int out_size);

// Null-safe stream wrappers: 0 items for a null buffer or stream and for a
// size or count below 1; -1 from seek, tell and close for a null stream (and
// from seek for an origin outside 0..2).
int32_t read_file(void* buffer, int32_t size, int32_t count, FILE* stream);
int32_t write_file(const void* buffer, int32_t size, int32_t count, FILE* stream);
int32_t seek_file(FILE* stream, int32_t offset, int32_t origin);
int32_t tell_file(FILE* stream);
// 16 at end of file, else 0 (0 for a null stream too).
int32_t end_of_file(FILE* stream);
int32_t close_file(FILE* stream);

// dst := src with A..Z lowered.
void copy_lowercase(char* dst, const char* src);

// 0-based index of the first '|'-separated extension in list (at most 9
// items of at most 6 letters or digits) that occurs as "." + item anywhere in
// the lowered name; -1 when none does or an argument is null.
int32_t match_extension(const char* name, const char* list);
