"""Pseudo-translation: every translatable text about 40 % longer, between
markers, with characters outside ASCII, its tokens, format specifiers, line
feeds, switch value names and access keys kept (its room report is that of
any translated build, rooms.py)."""
import math

OPEN, CLOSE = "【", "】"
# Padding and accented vowels. Texts read through LoadStringA get only
# characters of code page 932 (half-width prolonged sound marks).
PAD = "ｰ"
ACCENTS = str.maketrans("aeiouAEIOU", "áéíóúÁÉÍÓÚ")


def pseudo(cat, u):
    segs = cat.segments(u, u.shown)
    plain = sum(len(s) for c, s in segs if c == "text")
    out = []
    for ctype, s in segs:
        if ctype != "text":
            out.append(s)
            continue
        if not u.ansi:
            # Keep the character after & as it is: it is the access key.
            parts = s.split("&")
            s = "&".join([parts[0].translate(ACCENTS)] + [p[:1] + p[1:].translate(ACCENTS) for p in parts[1:]])
        out.append(s)
    pad = PAD * max(1, math.ceil(0.4 * plain) - 2)
    # The text's leading and trailing blanks stay outside the markers: the
    # components join texts at them.
    text = "".join(out)
    body = text.strip(" ")
    lead = text[:len(text) - len(text.lstrip(" "))]
    trail = text[len(text.rstrip(" ")):]
    return u.prefix + lead + OPEN + body + pad + CLOSE + trail


def targets(cat):
    return {u.id: (u.source if u.keep or not u.source.strip() else pseudo(cat, u)) for u in cat.units}
