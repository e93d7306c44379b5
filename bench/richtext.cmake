# Laying out and drawing a long text box turned and zoomed.
vellomy_bench(bench_richtext SOURCES richtext.cpp LIBS vellomy_richtext)
