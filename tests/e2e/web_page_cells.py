#!/usr/bin/env python3
"""Reads a web page of screens with Python's HTML parser and prints what a reader sees.

Prints the page's facts (language, title, what it would load or run, whether reduced motion
stops every blinking cell), then for every screen its 25 rows, each as 80 cells
"CODEPOINT/foreground/background/blink" with the colours as VGA colour numbers (-1 for a
colour outside the sixteen).
"""
import re
import sys
from html.parser import HTMLParser

VGA = ["#000000", "#0000aa", "#00aa00", "#00aaaa", "#aa0000", "#aa00aa", "#aa5500", "#aaaaaa",
       "#555555", "#5555ff", "#55ff55", "#55ffff", "#ff5555", "#ff55ff", "#ffff55", "#ffffff"]


def color_number(value):
    value = value.strip().lower()
    return VGA.index(value) if value in VGA else -1


def rules(css):
    """(media, selector, {property: value}) for every rule, media "" outside @media."""
    found = []
    for media, body in re.findall(r"@media([^{]*)\{((?:[^{}]*\{[^}]*\})*)\s*\}", css):
        for selector, decls in re.findall(r"([^{}]+)\{([^}]*)\}", body):
            found.append((media.strip(), selector.strip(), declarations(decls)))
    outside = re.sub(r"@media[^{]*\{(?:[^{}]*\{[^}]*\})*\s*\}", "", css)
    outside = re.sub(r"@keyframes[^{]*\{(?:[^{}]*\{[^}]*\})*\s*\}", "", outside)
    for selector, decls in re.findall(r"([^{}]+)\{([^}]*)\}", outside):
        found.append(("", selector.strip(), declarations(decls)))
    return found


def declarations(text):
    pairs = {}
    for part in text.split(";"):
        if ":" in part:
            name, value = part.split(":", 1)
            pairs[name.strip()] = value.strip()
    return pairs


class Page(HTMLParser):
    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.lang = None
        self.title = ""
        self.css = ""
        self.loads = 0
        self.scripts = 0
        self.screens = []
        self.stack = []  # the open elements' (tag, classes)
        self.in_title = False
        self.in_style = False

    def handle_starttag(self, tag, attrs):
        attrs = dict(attrs)
        if tag == "html":
            self.lang = attrs.get("lang")
        if tag == "script" or any(name.startswith("on") for name in attrs):
            self.scripts += 1
        if tag in ("link", "img", "iframe", "object", "embed", "audio", "video", "source"):
            self.loads += 1
        if any(name in ("src", "href") for name in attrs):
            self.loads += 1
        self.in_title = tag == "title"
        self.in_style = tag == "style"
        classes = (attrs.get("class") or "").split()
        if tag == "pre" and "screen" in classes:
            self.screens.append([[]])
        self.stack.append((tag, classes))

    def handle_endtag(self, tag):
        self.in_title = self.in_style = False
        while self.stack:
            if self.stack.pop()[0] == tag:
                break

    def handle_data(self, data):
        if self.in_title:
            self.title += data
        if self.in_style:
            self.css += data
        if not any(tag == "pre" for tag, _ in self.stack):
            return
        classes = [name for _, names in self.stack for name in names]
        for char in data:
            if char == "\n":
                self.screens[-1].append([])
            else:
                self.screens[-1][-1].append((char, classes))


def main():
    page = Page()
    with open(sys.argv[1], encoding="utf-8") as source:
        page.feed(source.read())
    found = rules(page.css)
    plain = {}
    by_class = {}
    stopped = set()
    for media, selector, decls in found:
        if media == "" and selector.startswith("."):
            by_class.setdefault(selector[1:], {}).update(decls)
        if "prefers-reduced-motion" in media and "reduce" in media and decls.get("animation") == "none":
            stopped.add(selector[1:])
    plain = by_class.get("screen", {})
    loads = page.loads + len(re.findall(r"url\(|@import", page.css))
    blinking = {name for name, decls in by_class.items() if "animation" in decls}
    print("lang", page.lang)
    print("title", page.title)
    print("scripts", page.scripts)
    print("loads", loads)
    print("reduced motion stops blinking", int(bool(blinking) and blinking <= stopped))
    for number, screen in enumerate(page.screens, 1):
        print("screen", number, "rows", len(screen))
        for row in screen:
            cells = []
            for char, classes in row:
                look = dict(plain)
                for name in classes:
                    look.update(by_class.get(name, {}))
                cells.append("%04X/%d/%d/%d" % (ord(char), color_number(look.get("color", "")),
                                                color_number(look.get("background", "")),
                                                int(any(name in blinking for name in classes))))
            print(" ".join(cells))


main()
