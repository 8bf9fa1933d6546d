"""The countries, from the list that comes with the time zone data."""


def generate(job):
    with open("/usr/share/zoneinfo/iso3166.tab", encoding="utf-8") as table:
        countries = [line.rstrip("\n").split("\t") for line in table if not line.startswith("#")]
    job.add("country.rows.yaml", {"country": [[number, *country] for number, country in enumerate(countries, 1)]})
