# Some x86-64 kernels are built without 32-bit support and cannot start an
# i386 program. There every program the build runs (tests, test discovery,
# the tools ./run starts) goes through qemu's user-mode emulator instead.
# TRV_I386_EMULATOR is empty when i386 programs run natively.
if(NOT DEFINED TRV_I386_EMULATOR)
  set(probe_dir ${CMAKE_BINARY_DIR}/CMakeFiles/i386_probe)
  file(WRITE ${probe_dir}/probe.c "int main(void) { return sizeof(void*) == 4 ? 0 : 1; }\n")
  try_run(probe_run probe_compiled ${probe_dir}/build ${probe_dir}/probe.c)
  if(probe_compiled AND probe_run EQUAL 0)
    set(emulator "")
  else()
    find_program(TRV_QEMU_I386 qemu-i386)
    if(NOT TRV_QEMU_I386)
      message(FATAL_ERROR "i386 programs do not run here and qemu-i386 is missing (./run setup installs qemu-user)")
    endif()
    set(emulator ${TRV_QEMU_I386})
    message(STATUS "i386 programs run under ${emulator}")
  endif()
  set(TRV_I386_EMULATOR "${emulator}" CACHE STRING "Runner for i386 programs; empty when they run natively")
endif()
# The i386 address sanitizer takes the top GiB of the address space to be
# the kernel's, as on a 32-bit kernel (the emulator reports an i686 machine),
# and stops when the emulator maps a library or a block there, as it does
# anywhere in 4 GiB. Under the emulator a program built with it, and every
# program it starts, gets a little less than 3 GiB instead: less by 16 MiB,
# since the sanitizer also stops on a block that ends exactly at 3 GiB.
# TRV_I386_ASAN_RUNNER runs such a program; TRV_I386_RUNNER any program of
# this build. Both are empty where i386 programs run natively.
set(TRV_I386_ASAN_RUNNER "")
if(TRV_I386_EMULATOR)
  set(TRV_I386_ASAN_RUNNER ${CMAKE_COMMAND} -E env QEMU_RESERVED_VA=0xbf000000 ${TRV_I386_EMULATOR})
endif()
set(runner ${TRV_I386_EMULATOR})
if(TRV_SANITIZE)
  set(runner ${TRV_I386_ASAN_RUNNER})
endif()
set(TRV_I386_RUNNER "${runner}" CACHE INTERNAL "Command that runs an i386 program of this build")
if(TRV_I386_EMULATOR)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${TRV_I386_RUNNER})
endif()
