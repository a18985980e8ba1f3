# Build settings and helper functions shared by every module.
#
# LEX_HOST is true for the native build (portable logic, unit tests under
# sanitizers, fuzzers, benchmarks, build tools); false for the two MinGW builds.

if(WIN32)
  set(LEX_HOST OFF)
else()
  set(LEX_HOST ON)
endif()

add_compile_options(-Wall -Wextra)
# Texts are GB2312/GBK bytes in the ANSI code page; sources are UTF-8.
# clang accepts only UTF-8 here; it builds nothing but the fuzzers, which
# never compare texts.
if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  add_compile_options(-fexec-charset=GBK)
endif()

if(WIN32)
  enable_language(RC)
  add_compile_definitions(WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0501)
  # Each PE file stands alone.
  add_link_options(-static -static-libgcc -static-libstdc++)
  # Built for size, and each function and datum in a section of its own, so
  # that the link keeps only what some program uses. The 64-bit test set is
  # built alike, so that the code the tests run is the code that ships.
  add_compile_options(-Os -ffunction-sections -fdata-sections)
  add_link_options(LINKER:--gc-sections)
  # The link map of each shipped 32-bit file says which library and object
  # file brought what (scripts/size-report).
  if(NOT CMAKE_SIZEOF_VOID_P EQUAL 8)
    add_link_options(LINKER:-Map=${CMAKE_BINARY_DIR}/bin/$<TARGET_PROPERTY:NAME>.map)
  endif()
  set(LEX_DIST_DIR ${CMAKE_BINARY_DIR}/dist)
  file(MAKE_DIRECTORY ${LEX_DIST_DIR})
else()
  option(LEX_SANITIZE "Build the native tree with address and undefined-behaviour sanitizers" ON)
  if(LEX_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=all)
    add_link_options(-fsanitize=address,undefined)
  endif()
  option(LEX_FUZZ "Build the libFuzzer targets (needs clang)" OFF)
  if(LEX_FUZZ)
    add_compile_options(-fsanitize=fuzzer-no-link)
  endif()
endif()

# Every program and DLL of a tree lands in one folder, so test programs find
# Lexmeter.dll the way the test program does: beside themselves.
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)

# Host tools used by the Windows builds (word-bank maker, setup-data writer)
# come from the native tree, which scripts/build builds first.
set(LEX_HOST_TOOLS_DIR "${CMAKE_SOURCE_DIR}/build/native/bin" CACHE PATH
    "Directory of the native build tools used by the Windows builds")

# GoogleTest from Debian's source package, so the MinGW builds compile it too.
if(NOT TARGET gtest)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
  set(gtest_disable_pthreads ${WIN32} CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
endif()

# lex_add_test(NAME name SOURCES ... [LIBS ...] [WINE])
# One CTest entry per test program. Windows test programs run under Wine
# through CMAKE_CROSSCOMPILING_EMULATOR; they are added only to the win64
# build, since the 32-bit set cannot run on these machines.
function(lex_add_test)
  cmake_parse_arguments(T "" "NAME" "SOURCES;LIBS" ${ARGN})
  if(WIN32 AND NOT CMAKE_SIZEOF_VOID_P EQUAL 8)
    return()
  endif()
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} gmock_main)
  add_test(NAME ${T_NAME} COMMAND ${T_NAME})
  set_tests_properties(${T_NAME} PROPERTIES TIMEOUT 600)
endfunction()

# lex_strip(target output [BYPRODUCTS ...]): after each link, writes the
# built file to `output` without its symbols and debugging information: those
# stay in <file>.debug beside the built file, which the stripped copy names in
# its .gnu_debuglink section so that a debugger finds them. `output` may be
# the built file itself.
function(lex_strip target output)
  set(built $<TARGET_FILE:${target}>)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_OBJCOPY} --only-keep-debug ${built} ${built}.debug
    COMMAND ${CMAKE_OBJCOPY} --strip-all --add-gnu-debuglink=${built}.debug ${built} ${output}
    ${ARGN}
    VERBATIM)
endfunction()

# lex_dist(target file_name): put a built program or library into dist/
# under its product file name, stripped (lex_strip).
function(lex_dist target file_name)
  lex_strip(${target} ${LEX_DIST_DIR}/${file_name} BYPRODUCTS ${LEX_DIST_DIR}/${file_name})
endfunction()

# lex_link_for_every_win32(target): in the 32-bit set, builds a program
# that starts on every Win32 system (Win32s, NT 3.1 on, the first Windows 95):
# - it imports the C run time from crtdll.dll, which they all have, instead of
#   msvcrt.dll, which they lack (crtdll.specs). The C++ run time and the
#   compiler's support library stay linked in; all they call from the C run
#   time is in crtdll.dll, except for three names that the string code drags
#   in with std::random_device and never calls: close and read become
#   crtdll's _close and _read (as libmoldname makes them for msvcrt), and
#   rand_s, which no crtdll has, rand;
# - its image asks for subsystem version 3.10, not 4.0: NT 3.51 refuses to
#   start an image that asks for a newer subsystem than its own.
function(lex_link_for_every_win32 target)
  if(NOT WIN32 OR CMAKE_SIZEOF_VOID_P EQUAL 8)
    return()
  endif()
  target_link_options(${target} PRIVATE -specs=${CMAKE_CURRENT_FUNCTION_LIST_DIR}/crtdll.specs
    LINKER:--defsym,_close=__close LINKER:--defsym,_read=__read LINKER:--defsym,__imp__rand_s=__imp__rand
    LINKER:--major-subsystem-version,3,--minor-subsystem-version,10)
endfunction()

# lex_freestanding_code(target): compiles a target's code for a program or
# library that links no C or C++ run time: no exceptions or run-time types,
# no calls the compiler would make on its own to C library functions it
# cannot find (the few it needs come from the program), no unwind tables.
function(lex_freestanding_code target)
  target_compile_options(${target} PRIVATE -ffreestanding -fno-exceptions -fno-rtti
    -fno-asynchronous-unwind-tables -fno-stack-protector)
  # GCC would turn the program's own memcpy loop into a call to memcpy.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -fno-tree-loop-distribute-patterns)
  endif()
endfunction()

# lex_link_freestanding(target entry): in the Windows builds, links a program
# built with lex_freestanding_code without any start-up code or run-time
# library: it starts at `entry` (extern "C", WINAPI, no parameters; it ends
# through ExitProcess) and imports only what its code calls from the system
# DLLs. libgcc stays for the arithmetic helpers of the 32-bit compiler. In the
# 32-bit set its image asks for subsystem version 3.10, as
# lex_link_for_every_win32 does.
function(lex_link_freestanding target entry)
  if(NOT WIN32)
    return()
  endif()
  lex_freestanding_code(${target})
  if(CMAKE_SIZEOF_VOID_P EQUAL 8)
    set(symbol ${entry})
  else()
    set(symbol _${entry}@0)
    target_link_options(${target} PRIVATE LINKER:--major-subsystem-version,3,--minor-subsystem-version,10)
  endif()
  target_link_options(${target} PRIVATE -nostdlib LINKER:--entry,${symbol})
  target_link_libraries(${target} PRIVATE gcc)
endfunction()

# lex_add_fuzzer(NAME name SOURCES ... [LIBS ...])
# A libFuzzer target, built only in the fuzz tree (clang). Its CTest entry runs
# it for LEX_FUZZ_SECONDS on the seed corpus in <module>/fuzz/<name>/, if any.
set(LEX_FUZZ_SECONDS 20 CACHE STRING "Seconds each fuzzer runs under CTest")
if(NOT TARGET fuzzers)
  add_custom_target(fuzzers)
endif()
function(lex_add_fuzzer)
  cmake_parse_arguments(F "" "NAME" "SOURCES;LIBS" ${ARGN})
  if(NOT LEX_FUZZ)
    return()
  endif()
  add_executable(${F_NAME} EXCLUDE_FROM_ALL ${F_SOURCES})
  target_link_libraries(${F_NAME} PRIVATE ${F_LIBS})
  target_link_options(${F_NAME} PRIVATE -fsanitize=fuzzer)
  add_dependencies(fuzzers ${F_NAME})
  set(work ${CMAKE_CURRENT_BINARY_DIR}/${F_NAME}-corpus)
  set(seeds "")
  if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/fuzz/${F_NAME})
    set(seeds "'${CMAKE_CURRENT_SOURCE_DIR}/fuzz/${F_NAME}'")
  endif()
  add_test(NAME ${F_NAME}
    COMMAND bash -c "mkdir -p '${work}' && exec '$<TARGET_FILE:${F_NAME}>' -max_total_time=${LEX_FUZZ_SECONDS} -rss_limit_mb=2048 -timeout=10 '${work}' ${seeds}")
  set_tests_properties(${F_NAME} PROPERTIES LABELS fuzz)
endfunction()

# lex_add_resources(name file.rc): a program's pictures, icon, manifest and
# version information, as an object library so that every program linking it
# really carries them. The C++ warning and charset options mean nothing to the
# resource compiler.
function(lex_add_resources name rc)
  add_library(${name} OBJECT ${rc})
  # The resource compiler's dependencies are not tracked: a changed manifest,
  # picture or icon beside the script must rebuild it too.
  get_filename_component(dir ${rc} DIRECTORY)
  file(GLOB pieces ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.manifest ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.bmp
       ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.ico)
  set_source_files_properties(${rc} PROPERTIES OBJECT_DEPENDS "${pieces}")
  set_target_properties(${name} PROPERTIES COMPILE_OPTIONS "")
endfunction()
