"""The release review: what changed from an old build of the library to a new one."""
