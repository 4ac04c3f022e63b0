"""The one way the tools put data into a page: a template file, the data as
JSON in one <script type="application/json"> element, the page's own style
and script inline, and a Content-Security-Policy that lets only that style
and that script apply (by their SHA-256), loads images from the page's folder
or data: URLs and fetches nothing else.

A template names its parts as @TITLE@ (wherever the title shows), and
once each @POLICY@, <style>@STYLE@</style>, @DATA@ and
<script>@SCRIPT@</script> (without one where the page has no script). Its
comments are dropped before anything is filled in, so that no
part lands inside one, and each part is filled in once, in one pass: the
text of one part is never read as another's name.
"""
import base64
import hashlib
import html
import json
import os
import re

HERE = os.path.dirname(os.path.abspath(__file__))
PARTS = ("@TITLE@", "@POLICY@", "@STYLE@", "@DATA@", "@SCRIPT@")
COMMENT = re.compile(r"<!--.*?-->\n?", re.S)

# Inside a script element nothing of the JSON may end the element or open a
# comment in it; the two line separators are escaped for readers that take
# JSON for script.
JSON_ESCAPES = {"<": "\\u003c", ">": "\\u003e", "&": "\\u0026", "\u2028": "\\u2028", "\u2029": "\\u2029"}


def json_data(data):
    """data as JSON that can stand inside a script element as it is."""
    text = json.dumps(data, ensure_ascii=False, sort_keys=False)
    return re.sub("[<>&\u2028\u2029]", lambda m: JSON_ESCAPES[m.group(0)], text)


def digest(text):
    """A CSP source expression for an inline element's exact text."""
    return "'sha256-%s'" % base64.b64encode(hashlib.sha256(text.encode("utf-8")).digest()).decode("ascii")


def policy(script, style):
    """The page's Content-Security-Policy."""
    parts = ["default-src 'none'", "img-src 'self' data:", "style-src " + digest(style),
             "base-uri 'none'", "form-action 'none'"]
    if script is not None:
        parts.insert(1, "script-src " + digest(script))
    return "; ".join(parts)


def read(name):
    """A page file: a name beside this module, or a path."""
    with open(os.path.join(HERE, name), encoding="utf-8") as f:
        return f.read()


def render_files(template, title, data, scripts=(), styles=(), style_values=None, reload_every=None):
    """The page's text from the named files (see read): the template, and
    the scripts and styles joined in their order. style_values fills names
    in the style with the tools' own values (the language table's font
    families), before its digest is taken; never a text of a library."""
    script = "\n".join(read(s) for s in scripts) if scripts else None
    style = "\n".join(read(s) for s in styles)
    for name, value in (style_values or {}).items():
        style = style.replace(name, value)
    return render(read(template), title, data, script, style, reload_every)


# The policy's element, before which a page that reloads itself gets its
# refresh.
POLICY_ELEMENT = '<meta http-equiv="Content-Security-Policy"'


def render(template, title, data, script=None, style="", reload_every=None):
    """The page's text: template's text with its parts filled in. title is
    text (escaped here), data anything JSON can hold, script and style the
    page's own, placed as they are. reload_every (whole seconds) makes the
    page load itself again from its file that often, while a watcher
    rewrites it (tools/preview.sh --watch): a meta refresh, which needs no
    script and fetches nothing, so that the policy stays as strict."""
    page = COMMENT.sub("", template)
    # The policy's digests are those of the elements' whole text.
    for whole in ("<style>@STYLE@</style>", "<script>@SCRIPT@</script>", "@DATA@", "@POLICY@"):
        if page.count(whole) != (0 if whole.startswith("<script>") and script is None else 1):
            raise ValueError("the template must hold %s once" % whole)
    for name, text in (("script", script), ("style", style)):
        if text is not None and re.search(r"</%s" % name, text, re.I):
            raise ValueError("the page's %s holds its own end tag" % name)
    fields = {"@TITLE@": html.escape(title, quote=True), "@POLICY@": html.escape(policy(script, style), quote=True),
              "@STYLE@": style, "@DATA@": json_data(data), "@SCRIPT@": script or ""}
    if reload_every is not None:
        if page.count(POLICY_ELEMENT) != 1:
            raise ValueError("the template must hold %s once" % POLICY_ELEMENT)
        page = page.replace(POLICY_ELEMENT, '<meta http-equiv="refresh" content="%d">\n%s'
                            % (int(reload_every), POLICY_ELEMENT))
    return re.sub("|".join(PARTS), lambda m: fields[m.group(0)], page)


def write(path, template, title, data, scripts=(), styles=(), style_values=None, reload_every=None):
    """Writes the page at path from the named files (see render_files), in
    one step: a browser that loads it meanwhile reads the old page or the
    new one."""
    text = render_files(template, title, data, scripts, styles, style_values, reload_every)
    with open(path + ".new", "w", encoding="utf-8") as f:
        f.write(text)
    os.replace(path + ".new", path)
    return text
