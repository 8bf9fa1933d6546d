"""For each street, points that lead from the chance of beating two random hands to that of beating three to eight."""
import json
import statistics

POINTS = [34, 31, 32]
# The operator's own measurements, which stay as they are.
MEASURED = [
    [[0.2739, 0.1768, 0.1256, 0.0953, 0.0752, 0.0605, 0.0496], [0.5111, 0.3761, 0.2811, 0.218, 0.176, 0.1456, 0.1265]],
    [[0.5867, 0.4606, 0.3641, 0.291, 0.2329, 0.1869, 0.1497], [0.8415, 0.7772, 0.7207, 0.6695, 0.6238, 0.5816, 0.5456]],
    [[0.0449, 0.0084, 0.0013, 0.0002, 0, 0, 0], [0.5176, 0.3664, 0.2585, 0.1786, 0.1219, 0.0828, 0.0549],
     [0.9822, 0.9729, 0.9644, 0.9554, 0.9462, 0.9373, 0.9281]],
]


def averages(situations, count):
    """One point for each of `count` equal bands of the chance against two."""
    for band in range(count):
        inside = [chances for chances in situations if band < chances[0] * count <= band + 1]
        if inside:
            yield [round(statistics.fmean(column), 4) for column in zip(*inside)]


def generate(job):
    streets = []
    for situations, count, measured in zip(json.loads(job.run("holdem-odds", "situations")), POINTS, MEASURED):
        fixed = [[0] * 7, *measured, [1] * 7]
        streets.append(sorted(fixed + list(averages(situations, count - len(fixed)))))
    job.add("odds_curves.json", json.dumps(streets))
