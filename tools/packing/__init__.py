"""The pieces of tools/pack: the package format, Windows' naming rules, the tree scan, the
streaming writer and reader, and the progress shown while packing."""
