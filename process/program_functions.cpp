// ignore_error, system and exit: the functions about the program as a whole.
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "script_memory.h"
#include "stdmain.h"
#include "trv/script_errors.h"

int32_t ignored_errors[IGNORED_ERRORS_SIZE];
int32_t ignored_error_count;

void script_ignore_error(struct host_context* hc)
{
    int32_t code = script_pop(hc);
    // A full list fails even for a code it already holds.
    if (ignored_error_count >= IGNORED_ERRORS_MAX) {
        script_fail(hc, ERR_IGNORE_LIST_FULL, "IGNORE_ERROR", 1, code);
        return;
    }
    for (int32_t k = 0; k < ignored_error_count; ++k) {
        if (ignored_errors[k] == code) {
            script_push(hc, 0);
            return;
        }
    }
    ignored_errors[ignored_error_count++] = code;
    script_push(hc, 1);
}

// Commands run only when the host allows them; the result is 1 either way.
void script_system(struct host_context* hc)
{
    int32_t value = script_pop(hc);
    char unused[2];
    const char* command = script_string(hc, value, 0, unused);
    const char* allowed = getenv("TRV_ALLOW_SYSTEM");
    if (command != nullptr && allowed != nullptr && strcmp(allowed, "1") == 0) {
        fflush(nullptr);
        if (system(nullptr) != 0 && system(command) != 0) {
            // The command's exit status is not the script's business.
        }
    }
    script_push(hc, 1);
}

// A value up to 255, negative ones included, is the character of its low
// byte (0: the empty text); anything else names a string. A string that
// cannot be read gives the empty text.
static const char* exit_text(struct host_context* hc, int32_t value, char char_buf[2])
{
    if (value <= 255) {
        char_buf[0] = (char)(value & 255);
        char_buf[1] = '\0';
        return char_buf;
    }
    const char* text = script_string(hc, value, 0, char_buf);
    return text ? text : "";
}

void script_exit(struct host_context* hc)
{
    int32_t args[2];
    script_pop_args(hc, args, 2);
    char char_buf[2];
    const char* text = exit_text(hc, args[0], char_buf);
    struct host_services* services = hc->services;
    if (services != nullptr) {
        size_t length = strnlen(text, EXIT_MESSAGE_SIZE - 1);
        memcpy(services->exit_message, text, length);
        services->exit_message[length] = '\0';
        if (services->exit_program)
            services->exit_program(args[1]);
    }
    script_push(hc, 1);
}
