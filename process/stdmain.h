// The process-control module: the language's basic constants, the first 27
// process locals and the functions that find, test and signal processes.
#pragma once

#include <stdint.h>

#include "trv/host.h"
#include "trv/process_locals.h"

#define IGNORED_ERRORS_SIZE 128
#define IGNORED_ERRORS_MAX 127

// The context kept by the init hook; the tree walk reads memory through it.
extern struct host_context* stdmain_hc;
extern int32_t ignored_errors[IGNORED_ERRORS_SIZE];
extern int32_t ignored_error_count;

// The walk bounds of process_table, checked once: a positive step and every
// block from `from` to last inside data memory. False when nothing can be
// walked.
struct process_walk {
    int32_t from;
    int32_t last;
    int32_t step;
};
int process_walk_from(struct host_context* hc, int32_t from, struct process_walk* walk);

// The block of process id: hc->mem + id.
int32_t* process_block(struct host_context* hc, int32_t id);

// id is a live process: odd, inside the process table, its block inside data
// memory and its local 0 equal to id.
int is_live_process(struct host_context* hc, int32_t id);

// Sets status on the block at id, on the blocks reached through `bigbro`, and
// on all their descendants through `son`, depth first.
void propagate_tree_status(struct host_context* hc, int32_t id, int32_t status);

// Script functions.
void script_exists(struct host_context* hc);
void script_get_id(struct host_context* hc);
void script_let_me_alone(struct host_context* hc);
void script_signal(struct host_context* hc);
void script_ignore_error(struct host_context* hc);
void script_system(struct host_context* hc);
void script_exit(struct host_context* hc);
