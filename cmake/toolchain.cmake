# Language, warnings, sanitizers, linker and compiler cache: the same for every target.

if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    message(FATAL_ERROR "GCC below 13 miscompiles coroutines. Use a preset, which selects Clang 19.")
endif()

set(VUMO_FLAVOUR release CACHE STRING "release, sanitize, tsan or fuzz")
option(VUMO_WINDOWS "Build the programs and tests that open windows" ON)

set(CMAKE_CXX_STANDARD 23)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)

# Initializers that leave members at their defaults are house style.
add_compile_options(-Wall -Wextra -Wshadow -Wnon-virtual-dtor -Wimplicit-fallthrough -Werror
                    -Wno-missing-field-initializers)
add_compile_definitions(_GLIBCXX_ASSERTIONS)
add_link_options(-fuse-ld=mold LINKER:--as-needed)

if(VUMO_FLAVOUR STREQUAL "sanitize")
    set(sanitizers -fsanitize=address,undefined -fno-sanitize-recover=all)
elseif(VUMO_FLAVOUR STREQUAL "tsan")
    set(sanitizers -fsanitize=thread)
elseif(VUMO_FLAVOUR STREQUAL "fuzz")
    set(sanitizers -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all)
endif()
add_compile_options(${sanitizers})
add_link_options(${sanitizers})

# Paths are made relative, so that every clone of the repository shares one cache, and a failing check names its
# file as it stands in the repository rather than in the clone that first compiled it.
add_compile_options(-fmacro-prefix-map=${PROJECT_SOURCE_DIR}/=)
find_program(CCACHE ccache)
if(CCACHE)
    set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1 CCACHE_DEPEND=1 ${CCACHE})
endif()
