"""Writes the manual page of turing-run from its --help, so that the manual
always tells the options the program has.

--help is read by its layout: a usage block, a paragraph, then sections
headed "Name:" at the left margin. In a section, an entry is a term indented
by two spaces and its text in a column further right; a line indented beyond
that column is an example and keeps a line of its own in the manual; text in
the column after an example is a new paragraph of the entry. A section whose
terms are all options goes under OPTIONS, any other becomes a section of its
own (Events, Exit status).

The page's date is that of the latest entry of CHANGELOG (debian/changelog),
so a build of the same source writes the same page.

usage: help-to-man.py PROGRAM VERSION SUMMARY CHANGELOG > PROGRAM.1
"""
import email.utils
import os
import re
import subprocess
import sys

ENTRY = re.compile(r"  (\S.*?)(?: {2,}(\S.*))?$")


def roff(text):
    """Text with roff's specials escaped; a minus stays an ASCII one."""
    return text.replace("\\", "\\e").replace("-", "\\-")


def text_line(text):
    """A line of text, which roff would take for a request if it began with
    a dot or an apostrophe."""
    text = roff(text)
    return "\\&" + text if text[:1] in (".", "'") else text


def synopsis(line):
    """A usage line, its words hanging after the command: options in bold,
    the words to replace in italics."""
    command, _, rest = line.partition(" ")
    words = []
    for word in rest.split(" "):
        if word.lstrip("[").startswith("-"):
            words.append(re.sub(r"^(\[?)(-[^\]]*)", lambda m: m[1] + "\\fB" + roff(m[2]) + "\\fR", word))
        else:
            words.append(re.sub(r"\b([A-Z]+)\b", r"\\fI\1\\fR", roff(word)))
    return [".SY " + roff(command), "\\&" + " ".join(words), ".YS"]


def term(text):
    """An entry's term: options in bold, the value each takes in italics."""
    parts = []
    for word in text.split(", "):
        name, _, value = word.partition(" ")
        name = "\\fB" + roff(name) + "\\fR" if name.startswith("-") else roff(name)
        parts.append(name + (" \\fI" + roff(value) + "\\fR" if value else ""))
    return ", ".join(parts)


class Entry:
    def __init__(self, term_text):
        self.term = term_text
        self.blocks = []  # ("text", [lines]) or ("example", [lines])

    def add(self, kind, line):
        if not self.blocks or self.blocks[-1][0] != kind:
            self.blocks.append((kind, []))
        self.blocks[-1][1].append(line)


def indent_of(line):
    return len(line) - len(line.lstrip(" "))


def parse_sections(lines):
    """The sections after the description, each a dict of its heading, its
    entries and the paragraph under them."""
    sections = []
    for i, line in enumerate(lines):
        if not line.strip():
            continue
        if not line.startswith(" "):
            sections.append({"heading": line.rstrip(":"), "entries": [], "text": [], "column": None})
            continue
        section = sections[-1]
        entries = section["entries"]
        indent = indent_of(line)
        if indent == 2:
            match = ENTRY.match(line)
            following = lines[i + 1] if i + 1 < len(lines) else ""
            if match[2] is not None:
                entries.append(Entry(match[1]))
                section["column"] = line.index(match[2], 2 + len(match[1]))
                entries[-1].add("text", match[2])
            elif following.strip() and indent_of(following) > 2:
                entries.append(Entry(match[1]))
            else:
                section["text"].append(line.strip())
        elif entries and section["column"] is not None and indent > section["column"]:
            entries[-1].add("example", line.strip())
        elif entries:
            entries[-1].add("text", line.strip())
        else:
            section["text"].append(line.strip())
    return sections


def entry_roff(entry):
    # The text starts below the term, however short the term is.
    out = [".TP", term(entry.term), ".br"]
    blocks = entry.blocks
    # "show this text" would be wrong here: the manual is not that text.
    if entry.term.split(",")[0] == "--help":
        blocks = [("text", ["print the usage and the options, as this manual tells them, and exit"])]
    for i, (kind, lines) in enumerate(blocks):
        if kind == "example":
            # Indented below the text, a line each, as typed.
            out += [".sp", ".RS", ".RS 4", ".nf"] + [text_line(line) for line in lines] + [".fi", ".RE", ".RE"]
        else:
            if i > 0:
                out.append(".IP")
            out += [text_line(line) for line in lines]
    return out


def release_date(changelog):
    """The month and year of the changelog's latest entry, as "December 2026"."""
    with open(changelog, encoding="utf-8") as entries:
        for line in entries:
            if line.startswith(" -- "):
                stamp = email.utils.parsedate_to_datetime(line.split(">", 1)[1].strip())
                return stamp.strftime("%B %Y")
    raise SystemExit("help-to-man.py: no dated entry in " + changelog)


def main():
    program, version, summary, changelog = sys.argv[1:5]
    name = os.path.basename(program)
    help_text = subprocess.run([program, "--help"], capture_output=True, text=True, check=True).stdout
    lines = help_text.splitlines()

    usage = []
    while lines and lines[0].strip():
        usage.append(lines.pop(0).replace("Usage:", "", 1).strip())
    # The description runs to the first heading; a blank line in it starts a
    # new paragraph.
    description = []
    while lines and (not lines[0].strip() or lines[0][0] != " " and not lines[0].endswith(":")):
        line = lines.pop(0)
        if line.strip():
            description.append(text_line(line))
        elif description and description[-1] != ".PP":
            description.append(".PP")
    while description and description[-1] == ".PP":
        description.pop()

    out = [
        '.TH %s 1 "%s" "%s %s" "User Commands"'
        % (roff(name.upper()), release_date(changelog), roff(name), roff(version)),
        ".SH NAME",
        "%s \\- %s" % (roff(name), roff(summary)),
        ".SH SYNOPSIS",
    ]
    for line in usage:
        out += synopsis(line)
    out += [".SH DESCRIPTION"] + description

    options_started = False
    for section in parse_sections(lines):
        entries = section["entries"]
        if entries and all(entry.term.startswith("-") for entry in entries):
            if not options_started:
                out.append(".SH OPTIONS")
                options_started = True
            out.append('.SS "%s"' % roff(section["heading"]))
        else:
            out.append('.SH "%s"' % roff(section["heading"].upper()))
        for entry in entries:
            out += entry_roff(entry)
        if section["text"]:
            out += [".PP"] + [text_line(line) for line in section["text"]]

    out += [
        '.SH "SEE ALSO"',
        ".BR turing (1);",
        "the guides in /usr/share/doc/turing, grading.md for suites and grading a class.",
    ]
    sys.stdout.write("\n".join(out) + "\n")


main()
