# The largest worksheet of every kind in the main window: opening it and every step after it
# (paint, a wheel step, zoom, the next page, the preview, a print), each against a small control
# in the same run, with the budgets (2 s to the window, half a second a step) reported. The wheel
# turns through the X server's test extension; the print goes to a file through GTK, which the
# toolkit does not describe.
find_package(X11 REQUIRED)
find_package(PkgConfig REQUIRED)
pkg_check_modules(GTK3_PRINT REQUIRED IMPORTED_TARGET gtk+-unix-print-3.0)
vellomy_bench(bench_worksheets ALONE SOURCES worksheets.cpp
    ${CMAKE_SOURCE_DIR}/tests/support/XScreen.cpp
    LIBS vellomy_app vellomy_wordsearch X11::X11 X11::Xtst PkgConfig::GTK3_PRINT)
target_include_directories(bench_worksheets PRIVATE ${CMAKE_SOURCE_DIR}/tests)
