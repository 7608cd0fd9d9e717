/*
 * Keeps the text slot list: it grows by TEXT_LIST_STEP up to TEXT_LIST_MAX, frees slots, looks
 * texts up by id and walks them. Id k is slot k - 1, and id 0 means every slot.
 */
#include "text_list.h"

#include <stdlib.h>

#include "growable.h"
#include "trv/script_errors.h"

int32_t grow_text_list(void)
{
    return grow_list((void**)&text_state.texts, &text_state.text_capacity, TEXT_LIST_STEP, TEXT_LIST_MAX,
                     sizeof(struct text_record), text_state.hc, "TEXT 2D: Error to Resize TEXT2D list");
}

void delete_text_slot(int32_t slot)
{
    struct text_record* t = &text_state.texts[slot];
    // A free slot is ignored, so the counters are never lowered twice.
    if (!t->in_use)
        return;
    if (t->entry.source)
        text_device()->free_graphic(t->entry.source);
    t->entry.source = nullptr;
    free(t->buffer);
    t->buffer = nullptr;
    t->in_use = 0;
    text_state.text_count -= 1;
    // The fixed and locked counters fall with the text, keeping textlib_info exact.
    if (t->fixed)
        text_state.fixed_count -= 1;
    if (t->locked)
        text_state.locked_count -= 1;
}

struct text_record* used_text(int32_t id)
{
    if (id < 1 || id > text_state.text_capacity || text_state.texts == nullptr)
        return nullptr;
    struct text_record* t = &text_state.texts[id - 1];
    return t->in_use ? t : nullptr;
}

bool text_id_in_range(int32_t id, const char* function)
{
    // Accepts 0, unlike used_text, because walk_texts reads 0 as all texts.
    if (id >= 0 && id <= text_state.text_capacity)
        return true;
    script_report(text_state.hc, ERR_BAD_TEXT_ID, function, 1, id);
    return false;
}

int32_t walk_texts(int32_t id, text_action action, const int32_t* args)
{
    // With no texts the action is never called, and the answer is 0.
    if (text_state.text_count == 0 || text_state.texts == nullptr)
        return 0;
    int32_t first = id > 0 ? id - 1 : 0;
    int32_t last = id > 0 ? id - 1 : text_state.text_capacity - 1;
    int32_t changed = 0;
    for (int32_t k = first; k <= last; ++k)
        if (text_state.texts[k].in_use && action(k, &text_state.texts[k], args))
            ++changed;
    return changed;
}
