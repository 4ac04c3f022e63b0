"""The one error type of the Python tools: what went wrong, said in one
line, and the exit status it gives. Each module's own errors (a library
that cannot be read, a manifest, a language, a script, a translation file)
derive from it, so that a command catches them all in one place and prints
them without a traceback (model.run does)."""


class ToolError(Exception):
    def __init__(self, message, status=1):
        super().__init__(message)
        self.status = status
