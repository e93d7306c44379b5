# Fails when a library's source includes a header of a library above it or of the tests or the
# benchmarks, when a source other than the speller's own uses Aspell, or when what the libraries
# link no longer matches the layering below.
#
# cmake -DSOURCE_DIR=<checkout> -DLINKED=<folder:lib,lib;...> -P CheckLayering.cmake
# LINKED tells, for each library folder, every library folder it links (directly or not); the
# build passes it from the libraries' DEPENDS lists.

cmake_minimum_required(VERSION 3.18)

# The layering, from the top: each folder with every folder whose headers it may include.
set(MAY_USE_app resources filesafety picturebytes document richtext view textbox puzzles wordsearch)
set(MAY_USE_wordsearch resources filesafety picturebytes document richtext view textbox puzzles)
set(MAY_USE_puzzles resources filesafety picturebytes document richtext view textbox)
set(MAY_USE_textbox filesafety picturebytes document richtext view)
set(MAY_USE_view filesafety picturebytes document)
set(MAY_USE_richtext picturebytes)
set(MAY_USE_document filesafety)
set(MAY_USE_filesafety "")
set(MAY_USE_picturebytes "")
set(MAY_USE_resources "")
set(FOLDERS app wordsearch puzzles textbox view richtext document filesafety picturebytes resources)

# Every word reaches Aspell through the speller, which keeps from it the words it cannot take.
set(SPELLER textbox/Speller.cpp)

set(faults "")

# The link graph must be the table: a library that links more may include more than the table
# says, and one that links less than the table allows fails to link once it uses what it may.
foreach(entry IN LISTS LINKED)
    string(REGEX REPLACE ":.*" "" folder "${entry}")
    string(REGEX REPLACE "^[^:]*:" "" linked "${entry}")
    string(REPLACE "," ";" linked "${linked}")
    list(SORT linked)
    set(allowed ${MAY_USE_${folder}})
    list(SORT allowed)
    if(NOT DEFINED MAY_USE_${folder})
        list(APPEND faults "the library folder ${folder} has no place in the layering table")
    elseif(NOT "${linked}" STREQUAL "${allowed}")
        list(JOIN linked ", " linked)
        list(JOIN allowed ", " allowed)
        list(APPEND faults "${folder} links {${linked}} but the layering lets it use {${allowed}}")
    endif()
endforeach()

# Every include of another library folder's header must be one the table allows, however it
# is written: from the checkout's top ("view/Viewer.h") or relative to the including file
# ("../view/Viewer.h"), as the compiler finds it.
string(REPLACE ";" "|" folder_pattern "${FOLDERS}")
# Every kind of file a library compiles or includes is read: sources, headers, and the templates
# and inline definitions that headers pull in.
set(SOURCE_EXTENSIONS c cc cpp cxx h hh hpp hxx inl ipp tpp)
foreach(folder IN LISTS FOLDERS)
    set(patterns "")
    foreach(extension IN LISTS SOURCE_EXTENSIONS)
        list(APPEND patterns ${SOURCE_DIR}/${folder}/*.${extension})
    endforeach()
    file(GLOB_RECURSE sources RELATIVE ${SOURCE_DIR} ${patterns})
    list(SORT sources)
    foreach(source IN LISTS sources)
        get_filename_component(source_dir ${SOURCE_DIR}/${source} DIRECTORY)
        file(STRINGS ${SOURCE_DIR}/${source} includes
            REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<][^\">]+[\">]")
        foreach(line IN LISTS includes)
            string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*([\"<])([^\">]+)[\">].*" "\\1"
                form "${line}")
            string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*([\"<])([^\">]+)[\">].*" "\\2"
                path "${line}")
            # A quoted name is looked for beside the including file first.
            get_filename_component(header "${path}" ABSOLUTE BASE_DIR ${source_dir})
            if(NOT form STREQUAL "\"" OR NOT EXISTS ${header})
                get_filename_component(header "${path}" ABSOLUTE BASE_DIR ${SOURCE_DIR})
            endif()
            file(RELATIVE_PATH header ${SOURCE_DIR} ${header})
            if(path STREQUAL "aspell.h" AND NOT source STREQUAL "${SPELLER}")
                string(STRIP "${line}" line)
                list(APPEND faults "${source}: ${line} uses Aspell, which only ${SPELLER} may")
                continue()
            endif()
            # The program never builds on the tests' or the benchmarks' helpers.
            if(header MATCHES "^(tests|bench)/")
                string(STRIP "${line}" line)
                list(APPEND faults "${source}: ${line} reaches into ${CMAKE_MATCH_1}")
                continue()
            endif()
            if(NOT header MATCHES "^(${folder_pattern})/")
                continue()
            endif()
            set(used ${CMAKE_MATCH_1})
            if(NOT used STREQUAL folder AND NOT used IN_LIST MAY_USE_${folder})
                string(STRIP "${line}" line)
                list(APPEND faults "${source}: ${line} reaches up from ${folder} to ${used}")
            endif()
        endforeach()
    endforeach()
endforeach()

if(faults)
    list(JOIN faults "\n  " text)
    message(FATAL_ERROR "The layering is broken:\n  ${text}")
endif()
message(STATUS "Every library includes only what lies below it.")
