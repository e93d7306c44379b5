# Worksheets of one puzzle of each kind, as large as the wizard makes it: opening,
# the first paint and a wheel step, each held to a second. The wheel turns through the X server's
# test extension.
find_package(X11 REQUIRED)
vellomy_bench(bench_worksheets ALONE SOURCES worksheets.cpp
    LIBS vellomy_app vellomy_wordsearch X11::X11 X11::Xtst)
