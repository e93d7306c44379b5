# Typing into a text box: a key through the control's handler, its layout and its paint.
vellomy_bench(bench_typing SOURCES typing.cpp LIBS vellomy_textbox vellomy_view)
