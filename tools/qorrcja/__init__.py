"""The project's Python tools, one package: the model and the facts every tool
shares (shared), the catalogue preview (preview), the release review (review),
the localisation kit (l10n), the accepted record (record) and the
maintainers' helpers (devtools). The commands in tools/ run its modules with
tools/ on PYTHONPATH (python3 -m qorrcja.…)."""
