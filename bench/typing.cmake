# Typing into a text box of the main window: a key's whole way through the program, paint included.
vellomy_bench(bench_typing ALONE SOURCES typing.cpp LIBS vellomy_app)
