# Opening documents in the main window, each with one text box that holds a long comment, a long
# font face, a long text or a large picture; an empty document for comparison. The first open of a
# worksheet beside a folder of kept copies that holds much, against one beside an empty folder.
vellomy_bench(bench_opening SOURCES opening.cpp LIBS vellomy_app)
