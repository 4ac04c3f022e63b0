"""Maintainers' helpers: the benchmarks' inputs and comparisons, the fuzz seeds and the file layout report."""
