# Opening word lists of every shape the reader takes on the word-list page: until the grid is
# painted and the message about the list is shown.
vellomy_bench(bench_wordlists SOURCES wordlists.cpp LIBS vellomy_puzzles)
