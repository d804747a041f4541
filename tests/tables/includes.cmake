# Fails when a file of tables/ includes a header of a higher layer, or of model/ anything but
# its generic headers and its rules of text: tables know nothing of beams.
# cmake -DSOURCE_DIR=<root> -P includes.cmake
cmake_minimum_required(VERSION 3.25)
set(allowed_model expected.h failure.h field_text.h shown_text.h)
# Of files/, the header-only edge between Qt's texts and beam::Failure; and for the workbook
# writer, which puts a workbook together in a registered temporary folder and writes it whole,
# the writing of a file, its failures' messages and the registry of temporaries.
set(allowed_files failure_text.h output_file.h output_target.h temporaries.h)
file(GLOB sources "${SOURCE_DIR}/tables/*.h" "${SOURCE_DIR}/tables/*.cpp")
set(faults "")
foreach(source IN LISTS sources)
    file(STRINGS "${source}" includes REGEX "^#include \"")
    foreach(line IN LISTS includes)
        string(REGEX REPLACE "^#include \"([^\"]*)\".*" "\\1" header "${line}")
        if(header MATCHES "^tables/")
            continue()
        endif()
        if(header MATCHES "^model/([^/]*)$" AND CMAKE_MATCH_1 IN_LIST allowed_model)
            continue()
        endif()
        if(header MATCHES "^files/([^/]*)$" AND CMAKE_MATCH_1 IN_LIST allowed_files)
            continue()
        endif()
        list(APPEND faults "${source}: ${header}")
    endforeach()
endforeach()
if(faults)
    list(JOIN faults "\n" shown)
    message(FATAL_ERROR "tables/ includes beyond its layer:\n${shown}")
endif()
