/*
 * Defines the single shared blit operand record and the ghost lookup table pointer.
 */
#include "tables/blit_state.h"

blit_state_record blit_state;
// As a namespace-scope global it starts null until assigned.
uint8_t* ghost_table;
