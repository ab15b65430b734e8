# cmake -D RCC=<rcc> -D PAGES=<folder> -D SHELL_FILES=<file>;... -D ARCHIVE=<file> -P embed_files.cmake
# The names of the built pages hold hashes, so their list can only be made while building.

file(GLOB_RECURSE pages RELATIVE ${PAGES} ${PAGES}/*)
foreach(page IN LISTS pages)
    string(APPEND entries "<file alias=\"pages/${page}\">${PAGES}/${page}</file>\n")
endforeach()
foreach(file IN LISTS SHELL_FILES)
    cmake_path(GET file FILENAME name)
    string(APPEND entries "<file alias=\"shell/${name}\">${file}</file>\n")
endforeach()

file(WRITE ${ARCHIVE}.qrc "<RCC><qresource>\n${entries}</qresource></RCC>\n")
execute_process(COMMAND ${RCC} --binary --no-compress --output ${ARCHIVE} ${ARCHIVE}.qrc COMMAND_ERROR_IS_FATAL ANY)
