# Picture bytes checked before they are decoded, at the largest a text box takes, and text boxes
# of pictures that claim more than they hold opened beside boxes of whole ones.
vellomy_bench(bench_pictures SOURCES pictures.cpp LIBS vellomy_app)
