# Writing and reading back a document of 250 objects; drawing a full page at each zoom.
vellomy_bench(bench_document SOURCES document.cpp LIBS vellomy_document)
