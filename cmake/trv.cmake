# The folders of the platform library's exported headers, for code that
# includes them by name.
set(TRV_PLATFORM_INCLUDE ${CMAKE_SOURCE_DIR}/platform/system ${CMAKE_SOURCE_DIR}/platform/backend
    ${CMAKE_SOURCE_DIR}/platform/display ${CMAKE_SOURCE_DIR}/platform/input ${CMAKE_SOURCE_DIR}/platform/audio)

# trv_module(short SOURCES...): builds TRV_win32mod_<short>.so from an object
# library <short>_obj (which tests link directly). Only MainLibraryExports is
# exported; everything else is hidden.
function(trv_module short)
  add_library(${short}_obj OBJECT ${ARGN})
  target_include_directories(${short}_obj PUBLIC ${CMAKE_SOURCE_DIR}/include ${CMAKE_SOURCE_DIR}/common
                             ${CMAKE_CURRENT_SOURCE_DIR})
  add_library(${short}_module SHARED $<TARGET_OBJECTS:${short}_obj>)
  set_target_properties(${short}_module PROPERTIES PREFIX "" OUTPUT_NAME TRV_win32mod_${short})
  target_link_libraries(${short}_module PRIVATE trv_common trv_platform)
  target_link_options(${short}_module PRIVATE -Wl,--no-undefined)
  set_property(GLOBAL APPEND PROPERTY TRV_MODULE_TARGETS ${short}_module)
endfunction()

# trv_test(name SOURCES... [LIBS libs...] [WHOLE_SUITES suites...]
# [SHARDS n]): a GoogleTest executable whose tests ctest runs one by one, each
# in a process of its own. A suite named in WHOLE_SUITES (a table of hundreds
# of small cases, such as the worked examples) runs as one ctest entry
# instead: one process for the whole table, where starting a process per case
# would cost far more than the cases; its output still names every case that
# fails. Under an emulator and in the sanitizer build, where starting a
# process (and the leak check at its end) costs more than most tests take,
# the program's tests run in SHARDS processes (4 by default; GoogleTest
# shards, one ctest entry each, named <program>.shard_<k>_of_<n>), whose
# output names every test that fails. Module tests load the real shared
# objects.
function(trv_test name)
  cmake_parse_arguments(T "" "SHARDS" "LIBS;WHOLE_SUITES" ${ARGN})
  add_executable(${name} ${T_UNPARSED_ARGUMENTS})
  # A program's test files compile together, up to eight in one unit: each
  # file alone spends most of its time on GoogleTest's headers and the
  # templates its assertions instantiate, which the files of a unit share
  # (four files took 10 s as one unit, 26 s apart). Names a test file keeps
  # to itself go in an anonymous namespace and must differ within the program.
  set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
  target_precompile_headers(${name} REUSE_FROM trv_test_pch)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/include ${CMAKE_SOURCE_DIR}/common
                             ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE TRV_MODULE_DIR="${TRV_MODULE_DIR}"
                             TRV_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  get_property(mods GLOBAL PROPERTY TRV_MODULE_TARGETS)
  if(mods)
    add_dependencies(${name} ${mods})
  endif()
  if(CMAKE_CROSSCOMPILING_EMULATOR OR TRV_SANITIZE)
    if(NOT T_SHARDS)
      set(T_SHARDS 4)
    endif()
    math(EXPR last "${T_SHARDS} - 1")
    foreach(shard RANGE ${last})
      set(entry "${name}.shard_${shard}_of_${T_SHARDS}")
      add_test(NAME ${entry} COMMAND ${name})
      set_tests_properties(${entry} PROPERTIES ENVIRONMENT "TRV_MODULE_DIR=${TRV_MODULE_DIR};GTEST_TOTAL_SHARDS=${T_SHARDS};GTEST_SHARD_INDEX=${shard}")
    endforeach()
    return()
  endif()
  set(one_by_one "")
  if(T_WHOLE_SUITES)
    list(TRANSFORM T_WHOLE_SUITES APPEND ".*" OUTPUT_VARIABLE whole)
    list(JOIN whole ":" whole)
    set(one_by_one TEST_FILTER "-${whole}")
  endif()
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST ${one_by_one}
                       PROPERTIES ENVIRONMENT "TRV_MODULE_DIR=${TRV_MODULE_DIR}")
  foreach(suite IN LISTS T_WHOLE_SUITES)
    add_test(NAME "${suite}.every_case" COMMAND ${name} "--gtest_filter=${suite}.*")
    set_tests_properties("${suite}.every_case" PROPERTIES ENVIRONMENT "TRV_MODULE_DIR=${TRV_MODULE_DIR}")
  endforeach()
endfunction()
