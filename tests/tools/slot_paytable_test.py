#!/usr/bin/python3
import sys
import unittest
from pathlib import Path

sys.dont_write_bytecode = True
sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "tools" / "content"))
import slot_paytable


def page(pages, kind, title=None):
    return next(p for p in pages if p["kind"] == kind and (title is None or p["title"] == title))


def names(page):
    return [item["name"] for item in page["items"]]


class SlotPaytableTest(unittest.TestCase):
    # A machine whose wild pays like a symbol, with a scatter, a mix of its card symbols and a tile that pays nothing.
    DESCRIPTION = {
        "slot": 90, "size": [5, 3],
        "symbols": {
            "W_01": {"emoji": "🐉", "pays": [0, 0, 40, 150, 600]},
            "H_01": {"emoji": "🏯", "pays": [0, 0, 25, 100, 400]},
            "N_01": {"emoji": "🟢", "pays": [0, 0, 6, 20, 60]},
            "ANY_N": {"emoji": "🟩", "pays": [0, 0, 1, 3, 10]},
            "S_01": {"emoji": "🌟", "pays": [0, 0, 2, 10, 50]},
            "Q_01": {"emoji": "❔"},
        },
    }

    def test_every_symbol_that_does_more_than_pay_says_what_it_does(self):
        pages = slot_paytable._pages(self.DESCRIPTION, ways=False)
        specials = page(pages, "specials")
        self.assertEqual(names(specials), ["W_01", "ANY_N", "S_01", "Q_01"])
        self.assertEqual([item["label"] for item in specials["items"]],
                         ["SLOT_PAYTABLE_FAMILY_W", "SLOT_PAYTABLE_FAMILY_ANY", "SLOT_PAYTABLE_FAMILY_S",
                          "SLOT_PAYTABLE_FAMILY_Q"])
        # The paying ones keep their pays beside the plain symbols; the mix stands with the card symbols it mixes.
        self.assertEqual(names(page(pages, "symbols", "SLOT_PAYTABLE_HIGH")), ["W_01", "H_01", "S_01"])
        self.assertEqual(names(page(pages, "symbols", "SLOT_PAYTABLE_LOW")), ["N_01", "ANY_N"])

    def test_a_machine_that_says_how_it_plays_says_so_first(self):
        described = {**self.DESCRIPTION, "feature": "Three scatters give free spins."}
        pages = slot_paytable._pages(described, ways=False)
        self.assertEqual(pages[0], {"title": "SLOT_PAYTABLE_FEATURE", "kind": "feature", "items": [],
                                    "text": "SLOT_FEATURE_90"})
        self.assertEqual(slot_paytable._pages(self.DESCRIPTION, ways=False)[0]["kind"], "symbols")


if __name__ == "__main__":
    unittest.main()
