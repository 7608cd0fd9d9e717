/*
 * Defines the one blit_state record that the kernel choice writes and the kernels read.
 */
#include "kernels/blit_state.h"

blit_state_record blit_state;
