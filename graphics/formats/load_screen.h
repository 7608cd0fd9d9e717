// load_screen: a MAP or PCX file drawn on the cleared background and let go.
#pragma once

#include "trv/host.h"

void script_load_screen(struct host_context* hc);
