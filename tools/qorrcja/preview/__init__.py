"""The catalogue preview: the page of a library's dialogs, strings and pictures from the preview's parts."""
