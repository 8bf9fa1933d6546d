"""A character's voice: `dealer: {LINE: SOUND}`, or `player: true` for one whose lines come from a voice pack."""

import documents

SUFFIXES = [".voice.yaml"]


def build(job):
    voice = job.data()
    documents.expect_keys(voice, ["dealer", "player"], job.place)
    job.asset("voice", voice)
