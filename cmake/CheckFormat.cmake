# Fails when a tracked .cpp or .h file deviates from .clang-format as clang-format 14 reads it
# (other versions format some constructs differently, so the version is pinned).
#
# cmake -DSOURCE_DIR=<checkout> -DCLANG_FORMAT=<clang-format-14> -P CheckFormat.cmake

if(NOT CLANG_FORMAT)
    message(FATAL_ERROR "clang-format-14 is missing: tools/install-deps.sh installs it")
endif()

# The files git tracks; a copy without git history checks the source folders instead.
find_program(GIT git)
set(sources "")
if(GIT AND EXISTS ${SOURCE_DIR}/.git)
    execute_process(COMMAND ${GIT} ls-files -- "*.cpp" "*.h"
        WORKING_DIRECTORY ${SOURCE_DIR} OUTPUT_VARIABLE tracked RESULT_VARIABLE listed)
    if(listed EQUAL 0)
        string(REGEX REPLACE "\n$" "" tracked "${tracked}")
        string(REPLACE "\n" ";" sources "${tracked}")
    endif()
endif()
if(NOT sources)
    foreach(folder app bench document puzzles resources richtext tests textbox view wordsearch)
        file(GLOB_RECURSE found RELATIVE ${SOURCE_DIR}
            ${SOURCE_DIR}/${folder}/*.cpp ${SOURCE_DIR}/${folder}/*.h)
        list(APPEND sources ${found})
    endforeach()
endif()

execute_process(COMMAND ${CLANG_FORMAT} --dry-run --Werror ${sources}
    WORKING_DIRECTORY ${SOURCE_DIR} RESULT_VARIABLE result ERROR_VARIABLE deviations)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "${deviations}\nThese files deviate from .clang-format; "
        "clang-format-14 -i <file> formats one.")
endif()
list(LENGTH sources count)
message(STATUS "${count} source files follow .clang-format.")
