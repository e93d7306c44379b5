# Word search generation: placing, filling and cropping in the full square and a small shape.
vellomy_bench(bench_wordsearch SOURCES wordsearch.cpp LIBS vellomy_wordsearch)
