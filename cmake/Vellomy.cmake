# Helpers shared by the folders' build files.

# vellomy_library(<name> SOURCES ... [DEPENDS ...])
# A static library of the program's own code, with the toolkit's headers precompiled.
function(vellomy_library name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS" ${ARGN})
    add_library(${name} STATIC ${ARG_SOURCES})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_DEPENDS} ${wxWidgets_LIBRARIES})
    target_precompile_headers(${name} PRIVATE <wx/wx.h>)
endfunction()
