// Path helpers behind open_file and resolve_path.
#pragma once

#include "file_layer.h"

// 1 when the second character of name is ':'.
int has_drive_prefix(const char* name);

// out := name with '\' turned into '/' and a drive prefix "X:" into "/".
// 0 for a null name or one of FILE_PATH_MAX bytes or more.
int normalise_path(const char* name, char out[FILE_PATH_MAX]);

// out := path when it exists, else path with each component that does not
// exist replaced by a differently cased entry of its folder where there is
// one. The result is never longer than path.
void resolve_case(const char* path, char out[FILE_PATH_MAX]);
