"""Joins each feature's texts into the language files."""

from documents import ContentError, expect_keys, to_text

SUFFIXES = [".texts.yaml"]

ENGLISH = "eng"
LANGUAGES = "eng kor zhc zht tha jpn mon ind spa vie rus deu fra tur ita msa ben por fil hin".split()
# Each language file, and the sections that go into it.
FILES = {"desc": ["desc"], "desc_ui": ["ui", "patch"], "desc_patch": ["patch"], "faq_kx": ["faq"]}
SECTIONS = ("ui", "desc", "faq", "patch")


def build(job):
    data = job.raw()
    expect_keys(data, ("language", *SECTIONS), job.place)
    language = data.get("language", ENGLISH)
    if language not in LANGUAGES:
        job.error(f"unknown language '{language}'", data.at("language"))
    for section in SECTIONS:
        texts = data.get(section) or {}
        if not isinstance(texts, dict):
            job.error("expected keys and their texts", data.at(section))
        lines = []
        for key, text in texts.items():
            if text is None or isinstance(text, (dict, list)):
                job.error(f"{key} is not a text; quote one that starts with a bracket or '#'", texts.at(key))
            line = '"{}","{}"\n'.format(key, to_text(text).rstrip("\n").replace("\r", "").replace("\n", "\\n"))
            if line.count('","') != 1:
                job.error('a text cannot hold the three characters ","', texts.at(key))
            lines.append((key, line, texts.at(key)))
        job.share((language, section, lines))


def _lines(shared, language, sections):
    lines, places = {}, {}
    for entries in (entries for of, section, entries in shared if of == language and section in sections):
        for key, line, place in entries:
            if key in lines:
                raise ContentError(place, f"the text {key} is already given at {places[key]}")
            lines[key], places[key] = line, place
    return lines, places


def join(job, shared):
    for file, sections in FILES.items():
        english, _ = _lines(shared, ENGLISH, sections)
        for language in LANGUAGES:
            translated, places = _lines(shared, language, sections) if language != ENGLISH else ({}, {})
            for key in translated.keys() - english.keys():
                job.error(f"{key} has no English text", places[key])
            job.asset("csv", "".join({**english, **translated}.values()), path=f"texts/{file}_{language}.csv")
