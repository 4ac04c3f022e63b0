"""The localisation kit (tools/l10n.sh): export, check and build a translation of the library."""
