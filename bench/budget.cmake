# Long accented text against the document's budget: a box of a million accented letters saved
# and read back, and documents of 5 MB of accented text opened. The test run takes a tenth of
# each, so that it stays short.
vellomy_bench(bench_budget SOURCES budget.cpp LIBS vellomy_textbox)
if(VELLOMY_BUILD_TESTS)
    set_tests_properties(bench_budget PROPERTIES ENVIRONMENT VELLOMY_BENCH_SHARE=10)
endif()
