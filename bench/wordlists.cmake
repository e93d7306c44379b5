# Opening word lists of every shape the reader takes on the word-list page, until the grid is
# painted and the message about the list is shown; saving, Next, Check Spelling and an edit on the
# largest clue.
vellomy_bench(bench_wordlists ALONE SOURCES wordlists.cpp LIBS vellomy_puzzles)
