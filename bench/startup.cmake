# The program started with a worksheet on its command line, as a user opens a file, until its
# window shows the page: the longest text a box takes and puzzles whose clues fill what a list
# holds, each against a small worksheet started in the same run; then the steps a user takes next.
find_package(X11 REQUIRED)
vellomy_bench(bench_startup ALONE SOURCES startup.cpp ${CMAKE_SOURCE_DIR}/tests/support/XScreen.cpp
    LIBS vellomy_app X11::X11 X11::Xtst)
target_include_directories(bench_startup PRIVATE ${CMAKE_SOURCE_DIR}/tests)
target_compile_definitions(bench_startup PRIVATE VELLOMY_PROGRAM="$<TARGET_FILE:vellomy>")
add_dependencies(bench_startup vellomy)
