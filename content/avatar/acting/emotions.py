"""The emotion table's rows, and their pictures."""

_KINDS = {"TableAct": 1, "Idle": 2, "Win": 11, "GreateWin": 12, "Lose": 13, "Squeeze": 14, "AllIn": 15, "Sit": 21, "Exit": 22,
          "WorldAct": 31, "WorldIdle": 32, "WorldRun": 33}
CHAIR, CHIP = 1, 4


class Emotions:
    def __init__(self):
        self.rows, self.sprites = [], {}

    def add(self, repertoire, kind, title, emoji, motion, condition=None, stays=False, **row):
        """Adds the action to the repertoire, and a row that plays it."""
        action = "Act" if kind == "TableAct" else kind
        index = repertoire.count(action)
        repertoire.action(action, condition or f"{action}-{index}", motion, stays)
        self.list(kind, index, title, emoji, **row)

    def list(self, kind, index, title, emoji, price=0, **row):
        name = f"{kind}_{index}"
        self.sprites[name] = {"emoji": emoji}
        self.rows.append({"id": _KINDS[kind] * 100 + index, "name": name, "title": title, "kind": kind, "index": index,
                          "price_Type": 1 if price else 0, "price": price, "sell": price > 0, **row})

    def write(self, job):
        job.add("emotions.atlas.yaml", {"sprites": self.sprites})
        job.add("emotions.rows.yaml", {"emotion": self.rows, "resources": [{"TYPE": "Atlas_Emotions", "Data": "avatar/acting/emotions.atlas"}]})
