# Writing and reading back the rich-text XML of a text box of 2,000 characters.
vellomy_bench(bench_richtextxml SOURCES richtextxml.cpp LIBS vellomy_richtext)
