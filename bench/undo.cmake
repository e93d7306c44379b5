# Nudging a shape, undoing and redoing on a page with a long text box and on one with a title.
vellomy_bench(bench_undo SOURCES undo.cpp LIBS vellomy_textbox)
