# Compiler flags, the compiler cache and the precompiled header.

if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang" OR CMAKE_CXX_COMPILER_VERSION VERSION_LESS 19)
  message(FATAL_ERROR "Quellin needs clang 19 or later: g++ 12 frees the temporaries of a co_await twice. Use ./dev.")
endif()

# Results derived from server hashes must match to the last bit, hence no fused floating-point operations.
set(common_flags -std=c++20 -fPIE -pthread -ffp-contract=off -D_GLIBCXX_ASSERTIONS -DFMT_SHARED -DGLM_FORCE_CTOR_INIT
    -Wall -Wextra -Werror -Wno-missing-field-initializers -Wno-missing-designated-field-initializers
    -Wno-deprecated-declarations)  # libstdc++ 12 warns about its own stable_sort
set(sanitizers -fsanitize=address,undefined -fno-sanitize=vptr,function -fno-sanitize-recover=all)

# The engine is optimised in every flavour: it changes least and is where a test spends its time.
# The `order` flavour is the release one that notes the order of the first calls as it runs (`quellin_startup_order`).
if(QUELLIN_FLAVOUR MATCHES "^(release|order)$")
  set(engine_flags -O2)
  set(game_flags -O2)
elseif(QUELLIN_FLAVOUR STREQUAL "debug")
  set(engine_flags -O1 -gline-tables-only)
  set(game_flags -O0 -gline-tables-only)
elseif(QUELLIN_FLAVOUR MATCHES "^(sanitize|fuzz)$")
  if(QUELLIN_FLAVOUR STREQUAL "fuzz")
    list(APPEND sanitizers -fsanitize=fuzzer-no-link)
  endif()
  set(engine_flags -O1 -gline-tables-only -fno-omit-frame-pointer ${sanitizers})
  set(game_flags -O0 -gline-tables-only ${sanitizers})
  add_link_options(${sanitizers})
else()
  message(FATAL_ERROR "Unknown QUELLIN_FLAVOUR '${QUELLIN_FLAVOUR}': configure with a preset.")
endif()
# The bare window that the client is measured against keeps the flavour's plain flags.
set(bare_flags ${game_flags})
# Optimised code has a section for each function, so that the client's link can lay it out in the order that its start
# runs it.
if(QUELLIN_FLAVOUR MATCHES "^(release|order)$")
  list(APPEND engine_flags -ffunction-sections)
  if(QUELLIN_FLAVOUR STREQUAL "order")
    list(APPEND engine_flags -fsanitize-coverage=func,trace-pc-guard)
  endif()
  set(game_flags ${engine_flags})
endif()
set(test_flags ${game_flags} -DQUELLIN_TESTS)

# The C and C++ runtimes come first in the order in which the loader searches for symbols: most of what the libraries
# and the GL driver look up at start is theirs, and every library searched before them costs each lookup a probe.
# Relative relocations packed as bitmaps take a fraction of the time to apply at start. The static initialisers of all
# files are kept together: beside each file's other code, running them once at start brought most of the program's
# code into memory before its first frame.
add_link_options(-fuse-ld=lld -pthread -Wl,--as-needed,-z,pack-relative-relocs,-z,keep-text-section-prefix -lstdc++ -lm
                 -lc)
# The client's own list of libraries starts with those that the loader finds the most names in. Each look-up at the
# start searches that list from its top, then what those libraries need in turn, and so does each look-up that the GL
# driver's libraries make when the window opens; every library that it passes costs a probe. The cipher library is
# first: most of its own thousands of names are looked up from the top too. --as-needed keeps this order and leaves
# out a library that the client no longer calls.
function(quellin_library_order target)
  target_link_options(${target} BEFORE PRIVATE -Wl,--as-needed -lcrypto -lstdc++ -lm -lc -lglib-2.0)
endfunction()
set(CMAKE_CXX_ARCHIVE_CREATE "<CMAKE_AR> qcT <TARGET> <OBJECTS>")
set(CMAKE_CXX_ARCHIVE_APPEND "<CMAKE_AR> qT <TARGET> <OBJECTS>")

find_program(CCACHE ccache)
if(CCACHE)
  set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1 CCACHE_DEPEND=1
      CCACHE_PCH_EXTSUM=1 CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${CCACHE})
endif()

if(DEFINED ENV{XDG_CACHE_HOME})
  set(pch_root "$ENV{XDG_CACHE_HOME}/quellin-build")
else()
  set(pch_root "$ENV{HOME}/.cache/quellin-build")
endif()
set(pch_source ${PROJECT_SOURCE_DIR}/cmake/pch.h)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${pch_source})

# The header is keyed by its preprocessed text, so an upgraded library gets a new one.
execute_process(COMMAND ${CMAKE_CXX_COMPILER} ${common_flags} -DQUELLIN_TESTS -E -P -x c++ ${pch_source}
                OUTPUT_VARIABLE pch_text COMMAND_ERROR_IS_FATAL ANY)
string(SHA256 pch_hash "${pch_text}")

# Compiles `target` with the flags that follow and a header precompiled for them. The header lives at a path that all
# checkouts share; CMake's own lies in the build folder, where it defeats the compiler cache between checkouts.
function(quellin_compile target)
  set(flags ${common_flags} ${ARGN})
  string(SHA256 key "${CMAKE_CXX_COMPILER_VERSION} ${flags} ${pch_hash}")
  string(SUBSTRING ${key} 0 16 key)
  set(folder ${pch_root}/${key})
  file(LOCK ${folder} DIRECTORY GUARD FUNCTION)
  if(NOT EXISTS ${folder}/pch.h.pch.sum)
    file(COPY_FILE ${pch_source} ${folder}/pch.h)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} ${flags} -fpch-instantiate-templates -Xclang -fno-pch-timestamp
                    -x c++-header pch.h -o pch.h.pch WORKING_DIRECTORY ${folder} COMMAND_ERROR_IS_FATAL ANY)
    file(WRITE ${folder}/pch.h.pch.sum ${key})
  endif()
  target_compile_options(${target} PRIVATE ${flags} "SHELL:-Xclang -include-pch -Xclang ${folder}/pch.h.pch"
                         "SHELL:-Xclang -fno-pch-timestamp")
endfunction()

# The client's code that runs from its start to the title, laid out together in the order of its first calls, so that
# the title holds few pages of it. `./dev order` records the order from a build of the `order` flavour. A function that
# the order names and the program lacks is passed over, and one that it lacks is laid out after those it names, so a
# stale order costs memory and never a build.
set(startup_order ${PROJECT_SOURCE_DIR}/cmake/startup-order.txt)
function(quellin_startup_order target)
  if(QUELLIN_FLAVOUR STREQUAL "release" AND EXISTS ${startup_order})
    target_link_options(${target} PRIVATE -Wl,--symbol-ordering-file=${startup_order},--no-warn-symbol-ordering)
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${startup_order})
    # A checkout without the file configures again instead of failing on a link input that is gone.
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${startup_order})
  elseif(QUELLIN_FLAVOUR STREQUAL "release")
    # Configured again once the file is recorded, which changes its folder, rather than linking without it until a
    # developer configures by hand.
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/cmake)
  elseif(QUELLIN_FLAVOUR STREQUAL "order")
    # What `./dev order` recorded so far, which it writes before each link.
    set(recorded ${CMAKE_BINARY_DIR}/startup-order.txt)
    target_link_options(${target} PRIVATE -Wl,--symbol-ordering-file=${recorded},--no-warn-symbol-ordering)
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${recorded})
  endif()
endfunction()
