# Crossword building: word lists of 10, 30 and 60 words and a list that can never be placed.
vellomy_bench(bench_crossword SOURCES crossword.cpp LIBS vellomy_puzzles)
