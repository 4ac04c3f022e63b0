"""The accepted record of the library (tests/snapshot/): its catalogue, findings and comparisons."""
