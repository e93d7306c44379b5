# Writing and reading back a document of 250 objects.
vellomy_bench(bench_document SOURCES document.cpp LIBS vellomy_document)
