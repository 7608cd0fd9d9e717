# The i386 target: -m32 with SSE floating point, i386 libraries, and the
# emulator where this kernel cannot start i386 programs.
set(CMAKE_LIBRARY_ARCHITECTURE i386-linux-gnu)
set(CMAKE_SYSTEM_PROCESSOR i386)
set(FIND_LIBRARY_USE_LIB32_PATHS ON)
set(TRV_TARGET_FLAGS -m32 -msse2 -mfpmath=sse)
set(TRV_CLANG_RT_ARCH i386)
add_compile_options(${TRV_TARGET_FLAGS})
add_link_options(-m32)
list(APPEND CMAKE_PREFIX_PATH /usr/lib/i386-linux-gnu/cmake)
include(${CMAKE_CURRENT_LIST_DIR}/i386_runner.cmake)
