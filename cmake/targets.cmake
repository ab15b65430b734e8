# The five kinds of target. Headers are included by their path from the root: "bus/telegram.hpp".
#
# A preset builds only what its tests, programs or fuzz targets need, so libraries are never part of "all".

enable_testing()
include(GoogleTest)

# The installed tree has the same shape as the build folder: programs in bin/, their files in share/vumo/.
set(VUMO_BIN_DIR ${PROJECT_BINARY_DIR}/bin)
set(VUMO_DATA_DIR ${PROJECT_BINARY_DIR}/share/vumo)

function(_vumo_executable name folder)
    cmake_parse_arguments(PARSE_ARGV 2 arg "" "" "SOURCES;LINKS;NEEDS")
    add_executable(${name} ${arg_SOURCES})
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PRIVATE ${arg_LINKS})
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/${folder})
    if(arg_NEEDS)
        add_dependencies(${name} ${arg_NEEDS})
    endif()
endfunction()

# The CTest label of the tests in the current folder.
function(_vumo_label result)
    file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
    string(REGEX REPLACE "^(tests/system|workbench/frontend|[^/]+).*" "\\1" area ${folder})
    cmake_path(GET area FILENAME label)
    set(${result} ${label} PARENT_SCOPE)
endfunction()

# vumo_library(<name> SOURCES <file>... [PUBLIC <target>...] [PRIVATE <target>...])
function(vumo_library name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;PUBLIC;PRIVATE")
    add_library(${name} STATIC EXCLUDE_FROM_ALL ${arg_SOURCES})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${arg_PUBLIC} PRIVATE ${arg_PRIVATE})
endfunction()

# vumo_program(<name> [NOT_SHIPPED] SOURCES <file>... LINKS <target>... [NEEDS <target>...])
function(vumo_program name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "NOT_SHIPPED" "" "")
    _vumo_executable(${name} bin ${arg_UNPARSED_ARGUMENTS})
    if(NOT VUMO_FLAVOUR STREQUAL "release")
        set_target_properties(${name} PROPERTIES EXCLUDE_FROM_ALL ON)
    elseif(NOT arg_NOT_SHIPPED)
        install(TARGETS ${name} RUNTIME DESTINATION bin)
        set_property(GLOBAL APPEND PROPERTY VUMO_SHIPPED_TARGETS ${name})
    endif()
endfunction()

# vumo_data(<target> <file>...)
# Files that a program reads at run time, laid out below share/vumo/ as they are below the current folder's data/.
function(vumo_data name)
    foreach(file IN LISTS ARGN)
        set(source ${CMAKE_CURRENT_SOURCE_DIR}/data/${file})
        cmake_path(GET file PARENT_PATH folder)
        add_custom_command(OUTPUT ${VUMO_DATA_DIR}/${file} DEPENDS ${source}
                           COMMAND ${CMAKE_COMMAND} -E copy ${source} ${VUMO_DATA_DIR}/${file} VERBATIM)
        install(FILES ${source} DESTINATION share/vumo/${folder})
        list(APPEND copies ${VUMO_DATA_DIR}/${file})
    endforeach()
    add_custom_target(${name} DEPENDS ${copies})
endfunction()

# vumo_test(<name> [THREADED] [WINDOWS] [SERIAL] SOURCES <file>... LINKS <target>... [NEEDS <target>...])
#   THREADED  also runs under TSan
#   WINDOWS   runs as one test, on a display of its own with a window manager
#   SERIAL    runs while no other test does
#   NEEDS     programs that the tests start, and data that they read
function(vumo_test name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "THREADED;WINDOWS;SERIAL" "" "")
    if(VUMO_FLAVOUR STREQUAL "fuzz" OR (VUMO_FLAVOUR STREQUAL "tsan" AND NOT arg_THREADED)
       OR (arg_WINDOWS AND NOT VUMO_WINDOWS))
        return()
    endif()
    _vumo_executable(${name} test ${arg_UNPARSED_ARGUMENTS})
    target_link_libraries(${name} PRIVATE vumo_test_main)
    _vumo_label(label)
    if(arg_WINDOWS)
        add_test(NAME ${name} COMMAND ${PROJECT_SOURCE_DIR}/scripts/with-display $<TARGET_FILE:${name}>)
        set_tests_properties(${name} PROPERTIES LABELS ${label} RUN_SERIAL ${arg_SERIAL} PROCESSORS 2 TIMEOUT 900)
    else()
        gtest_discover_tests(${name} TEST_PREFIX ${label}/ DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
                             PROPERTIES LABELS ${label} RUN_SERIAL ${arg_SERIAL} TIMEOUT 300)
    endif()
endfunction()

# vumo_fuzzer(<name> SOURCES <file>... LINKS <target>... [SEEDS <folder>])
function(vumo_fuzzer name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "SEEDS" "")
    if(NOT VUMO_FLAVOUR STREQUAL "fuzz")
        return()
    endif()
    _vumo_executable(${name} fuzzers ${arg_UNPARSED_ARGUMENTS})
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
    if(arg_SEEDS)
        file(COPY ${arg_SEEDS}/ DESTINATION ${PROJECT_BINARY_DIR}/corpus/${name})
    endif()
endfunction()

# vumo_benchmark(<name> SOURCES <file>... LINKS <target>... [NEEDS <target>...])
# A program that prints its rows of the table of scripts/bench; see benchmarks/figure.hpp.
function(vumo_benchmark name)
    if(VUMO_FLAVOUR STREQUAL "release")
        _vumo_executable(${name} bench ${ARGN})
        target_link_libraries(${name} PRIVATE vumo_figure)
    endif()
endfunction()
