"""The two controllers of a player's avatar, with their table rows and emotions."""

from avatar.acting import seated, walking
from avatar.acting.emotions import Emotions


def generate(job):
    emotions = Emotions()
    walking.repertoire(emotions).write(job)
    seated.repertoire(emotions).write(job)
    emotions.write(job)
    job.add("stool.yaml", seated.stool())
