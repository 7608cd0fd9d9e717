// Display failures: the text of each result code, the debug file written
// next to the program and the message box before the host ends the program.
#include <stdio.h>

#include "graphics/core/graphics_state.h"
#include "platform.h"
#include "graphics/video/video_device.h"

// One result code with its message; directdraw_error_text scans these rows in order and returns
// the text of the first matching code.
struct error_text_row {
    uint32_t code;
    const char* text;
};

static const error_text_row error_texts[] = {
    {0x80004001u, "Operation not supported"},
    {0x80004002u, "Interface not present"},
    {0x80004005u, "Undefined error!"},
    {0x8007000Eu, "Out of memory"},
    {0x80070057u, "Invalid parameters"},
    {0x88760037u, "Exception encountered"},
    {0x8876005Fu, "Incompatible primary surface"},
    {0x88760064u, "Invalid caps member"},
    {0x88760082u, "Invalid object"},
    {0x88760091u, "Invalid pixel format"},
    {0x88760096u, "Invalid rectangle"},
    {0x887600D4u, "No cooperative level set"},
    {0x887600E1u, "Not in exclusive access mode"},
    {0x887600E6u, "No flip hardware"},
    {0x887600FFu, "Object not found"},
    {0x88760140u, "Not 8-bit color"},
    {0x8876017Cu, "Out of video memory"},
    {0x887601AEu, "Surface busy"},
    {0x887601C2u, "Surface was lost"},
    {0x8876021Cu, "DirectDraw is still drawing"},
    {0x88760233u, "No DirectDraw hardware"},
    {0x88760234u, "Primary surface already exists"},
    {0x88760235u, "No emulation available"},
    {0x8876023Au, "Window handle is subclassed"},
    {0x8876023Bu, "Window handle already set"},
    {0x8876023Cu, "No palette attached"},
    {0x8876023Du, "No palette hardware"},
    {0x8876023Fu, "No blit hardware"},
    {0x88760245u, "Exclusive mode was already set"},
    {0x88760246u, "Surface not flippable"},
    {0x8876024Bu, "Surface created in different mode"},
    {0x8876024Cu, "Surface was implicitly created"},
    {0x8876024Eu, "Unsupported mode"},
    {0x88760250u, "Invalid surface type"},
};

static const char DEBUG_FILE_NAME[] = "=== Tarvo_DDraw_DEBUG ===.txt";
// Holds the latest composed report. write_debug_file prints it, so report_directdraw_error fills
// it first; snprintf cuts reports longer than 511 characters.
static char error_text[512];

const char* directdraw_error_text(int32_t code)
{
    for (const error_text_row& row : error_texts) {
        // The code is compared as unsigned, so a negative int32_t result matches its row.
        if (row.code == (uint32_t)code)
            return row.text;
    }
    return nullptr;
}

static void write_debug_file(void)
{
    // Mode "w" replaces the file on each report, so it holds only the latest failure. If the file
    // cannot be opened, the report still goes on to the message box.
    FILE* file = fopen(DEBUG_FILE_NAME, "w");
    if (!file)
        return;
    fprintf(file, "WIDTH......: %d\nHEIGHT.....: %d\nDEPTH......: %d\n\n", current_video.width, current_video.height,
            current_video.bpp);
    fprintf(file, "REAL WIDTH.: %d\nREAL HEIGHT: %d\n%s\n", current_video.realwidth, real_height, error_text);
    fclose(file);
}

void report_directdraw_error(const char* label, int32_t code)
{
    // Known codes get the table text after the label; other codes show the label and the code in
    // hexadecimal.
    if (const char* known = directdraw_error_text(code))
        snprintf(error_text, sizeof error_text, "GRAPHICS2D: %s: %s", label, known);
    else
        snprintf(error_text, sizeof error_text, "%s: Unknown DirectDraw error: 0x%x", label, (uint32_t)code);
    write_debug_file();
    // For code 0x80004001 the box shows a fixed unsupported-mode text, while the debug file keeps
    // the table text.
    show_directdraw_message((uint32_t)code == 0x80004001u ? "GRAPHICS2D: Unsupported requests Video Mode" : error_text);
    // Without a host termination callback, the report simply returns to its caller.
    if (graphics_host && graphics_host->terminate_program)
        graphics_host->terminate_program(code);
}
