#!/usr/bin/python3
import json
import shutil
import sys
import tempfile
import textwrap
import unittest
from pathlib import Path

sys.dont_write_bytecode = True
sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "tools" / "content"))
import build


class ContentBuildTest(unittest.TestCase):
    def setUp(self):
        self.root = Path(self.enterContext(tempfile.TemporaryDirectory()))
        self.out = self.root / "out"

    def write(self, files):
        for name, text in files.items():
            path = self.root / ("tests/content/" + name[6:] if name.startswith("tests/") else "content/" + name)
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_text(textwrap.dedent(text).lstrip("\n"))

    def attempt(self, files):
        self.write(files)
        return build.build(self.root, self.out, self.root, self.root / "cache")

    def build(self, files):
        errors, jobs_run = self.attempt(files)
        self.assertEqual(errors, [])
        return jobs_run

    def catalog(self, folder="local"):
        rows = [line.split("\t") for line in (self.out / folder / "catalog.tsv").read_text().splitlines()]
        return {address: row for row in rows if row[0] == "asset" for address in row[7].split("|")}

    def text(self, address, folder="local"):
        return (self.out / folder / self.catalog(folder)[address][3]).read_text()

    def tree(self, address):
        return json.loads(self.text(address))["roots"][0]

    def test_templates_use_parameters_slots_overrides_and_repeats(self):
        self.build({
            "theme.yaml": "gold: '#F6C453'\ngap: 8\nwide: $(gap * 2)",
            "kit/dialog.yaml": """
                params: {title: required, icon: null, body: []}
                size: [400, 300]
                Button: {sound: ./click, hold: 1}
                children:
                  - {name: Head, children: [{name: Title, Text: {key: $title, icon: $icon, size: 24}}]}
                  - {if: $icon, name: Icon}
                  - $body
                  - {name: Close}
                """,
            "shop/buy.yaml": """
                use: kit/dialog
                title: No
                HoldButton: {replaces: Button, hold: 2}
                body:
                  - {repeat: 1..2, name: Star$item, Image: {color: $gold@50, x: $(i * wide), price: 0.10}}
                set:
                  Head/Title: {Text: {size: 32}}
                  Close: null
                """,
        })
        self.assertNotIn("kit/dialog", self.catalog())
        root = self.tree("shop/buy")
        values = lambda node: [(c["type"], {k: v[2] for k, v in c["fields"].items()}) for c in node["components"]]
        self.assertEqual(root["name"], "buy")
        self.assertEqual(values(root), [("HoldButton", {"sound": "kit/click", "hold": 2})])
        self.assertEqual([child["name"] for child in root["children"]], ["Head", "Star1", "Star2"])
        self.assertEqual(values(root["children"][2]), [("Image", {"color": "#F6C45380", "x": 16, "price": 0.1})])
        self.assertIn("0.10]", self.text("shop/buy"))
        title = root["children"][0]["children"][0]
        self.assertEqual(values(title), [("Text", {"key": "No", "size": 32})])
        files = json.loads(self.text("shop/buy"))["files"]
        places = {field: (files[file], line) for field, (file, line, _) in title["components"][0]["fields"].items()}
        self.assertEqual(places, {"key": ("content/shop/buy.yaml", 2), "size": ("content/shop/buy.yaml", 7)})

    def test_rectangles(self):
        cases = {
            "size: [40, 20]": [0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0, 0, 40, 20],
            "inset: [1, 2, 5, 8]": [0, 0, 1, 1, 0.5, 0.5, -2, 3, -6, -10],
            "{anchor: top-right, size: 48, inset: 16, pos: [1, 0]}": [1, 1, 1, 1, 1, 1, -15, -16, 48, 48],
            "{anchor: fill-bottom, height: 80, inset: [24, 8]}": [0, 0, 1, 0, 0.5, 0, 0, 8, -48, 80],
            "{anchor: fill-y, width: 10, pivot: top, inset: 4}": [0.5, 0, 0.5, 1, 0.5, 1, 0, -4, 10, -8],
        }
        self.build({f"r{index}.yaml": text for index, text in enumerate(cases)})
        for index, (text, rect) in enumerate(cases.items()):
            self.assertEqual(self.tree(f"r{index}")["rect"], rect, text)

    def test_errors_name_their_places(self):
        table = "format: csv\ncolumns: [id, name]\nkey: id\nassets: [name]\n"
        cases = [
            ({"a.yaml": "name: A\nchildren: [\n"}, "a.yaml:3"),
            ({"a.yaml": "name: A\nsise: 3"}, "a.yaml:2: unknown key 'sise'"),
            ({"a.yaml": "name: A\nname: B"}, "a.yaml:2: 'name' is already given"),
            ({"a.yaml": "name: A\nsize: $big"}, "a.yaml:2: in '$big'"),
            ({"a.yaml": "name: A\nsize: [1, 2, 3]"}, "a.yaml:2: size takes"),
            ({"a.yaml": "children:\n- use: ./b"}, "a.yaml:2: there is no template b"),
            ({"a.yaml": "use: _b", "_b.yaml": "children:\n- use: a"}, "_b.yaml:2: a uses itself"),
            ({"a.yaml": "use: b", "b.yaml": "params: {x: required}"}, "a.yaml:1: b needs 'x'"),
            ({"a.yaml": "set:\n  Gone: {active: false}"}, "a.yaml:2: there is no node Gone"),
            ({"a.yaml": "children:\n- {repeat: 1..100000000000, name: X}"}, "a.yaml:2: repeat makes 100000000000 copies"),
            ({"a.yaml": "address: b", "b.yaml": "name: B"}, "b.yaml:1: the address b is already taken by content/a.yaml"),
            ({"a/texts.yaml": "ui: {K: x}", "b/texts.yaml": "patch:\n  K: y"}, "b/texts.yaml:2: the text K is already given at content/a/texts.yaml:1"),
            ({"t.table.yaml": table + "rows: [[1, a]]", "rows.yaml": "t:\n- [1, b]"}, "rows.yaml:2: t already has the key 1, at content/t.table.yaml:5"),
            ({"t.table.yaml": table + "rows: [[1, 'a,b']]"}, "t.table.yaml:5: 'name' cannot be written"),
            ({"t.table.yaml": table + "rows: [{id: 1}]"}, "t.table.yaml:5: this row of t lacks 'name'"),
            ({"t.table.yaml": table + "rows: [[1, gone]]"}, "t.table.yaml:5: there is no asset gone"),
            ({"rows.yaml": "t: []"}, "rows.yaml:1: there is no t.table.yaml"),
            ({"a.gen.py": "def generate(job):\n  job.add('b.yaml', {'sise': 1})"}, "a.gen.py:2: unknown key"),
        ]
        for files, expected in cases:
            with self.subTest(expected):
                shutil.rmtree(self.root / "content", ignore_errors=True)
                self.assertIn("content/" + expected, "\n".join(self.attempt(files)[0]))
                self.assertTrue(self.attempt({})[0], "a second run must fail too")

    def test_rows_and_texts_are_joined_and_those_of_tests_are_not_shipped(self):
        self.build({
            "shop/product.table.yaml": "format: csv\ncolumns: {id: required, price: 0, hot: false}\nkey: id\neditions: [kx, wn]\nsorted: true",
            "a/rows.yaml": "product: [{id: 10, price: 1.50}, {id: 3, edition: wn}]",
            "b/rows.yaml": "product: [[2, 5, true]]",
            "a/texts.yaml": 'ui: {A: "two\\nlines", B: $5}\npatch: {P: Wait}',
            "a/kor.texts.yaml": "language: kor\nui: {B: 오}",
            "tests/rows.yaml": "product: [[99]]",
            "tests/probe.yaml": "name: Probe",
        })
        self.assertEqual(self.text("shop/product_kx.csv"), "id,price,hot\n2,5,true\n10,1.50,false\n")
        self.assertEqual(self.text("shop/product_wn.csv"), "id,price,hot\n2,5,true\n3,0,false\n10,1.50,false\n")
        self.assertEqual(self.text("texts/desc_ui_kor.csv"), '"A","two\\nlines"\n"B","오"\n"P","Wait"\n')
        self.assertEqual(self.text("texts/desc_patch_hin.csv"), '"P","Wait"\n')
        self.assertNotIn("tests/probe", self.catalog())
        self.assertEqual(set(self.catalog("tests")), {"tests/probe", "shop/product_kx.csv", "shop/product_wn.csv"})
        self.assertIn("99,0", self.text("shop/product_kx.csv", "tests"))

    def test_packs_hold_their_folders_and_are_needed_by_whatever_mentions_them(self):
        self.build({
            "one/_folder.yaml": "pack: One\nlabels: [extra]\naddresses: {template: 'X/{name}.template'}",
            "one/a.yaml": "Holder: {next: two/b}",
            "two/_folder.yaml": "pack: Two",
            "two/b.yaml": "Holder: {next: 'three/c.txt#part'}",
            "two/builtin/Csv/d.txt": "shipped",
            "three/_folder.yaml": "pack: Three",
            "three/c.txt": "far",
        })
        self.assertEqual(self.catalog("remote")["X/a.template"][8:10], ["One|extra", "One|Three|Two"])
        self.assertNotIn("one/a", self.catalog())
        self.assertEqual(self.text("builtin:Csv/d"), "shipped")
        self.assertEqual(next(self.out.glob("remote/Three-*.pack")).read_text(), "far")

    def test_a_build_keeps_the_packs_of_the_one_before_for_clients_that_read_its_catalog(self):
        packs = []
        for text in ("far", "near", "nearer"):
            self.build({"three/_folder.yaml": "pack: Three", "three/c.txt": text})
            rows = [line.split("\t") for line in (self.out / "remote/catalog.tsv").read_text().splitlines()]
            packs.extend(row[2] for row in rows if row[:2] == ["pack", "Three"])
        files = {path.name for path in self.out.glob("remote/Three-*.pack")}
        self.assertEqual(len(set(packs)), 3)
        self.assertEqual(files, {f"Three-{pack[:16]}.pack" for pack in packs[1:]}, "the first is two builds old")

    def test_only_what_a_change_reaches_is_built_again(self):
        self.assertEqual(4, self.build({
            "base.yaml": "tag: old",
            "other.yaml": "name: Other",
            "chips/counts.py": "COUNT = 1",
            "chips/chips.gen.py": """
                from counts import COUNT
                def generate(job):
                    for n in range(COUNT):
                        job.add(f"chip{n}.yaml", {"use": "base"})
                """,
        }))
        self.assertEqual(self.build({}), 0)
        self.assertEqual(self.build({"base.yaml": "tag: newer"}), 2)
        self.assertEqual(self.tree("chips/chip0")["tag"], "newer")
        self.assertEqual(self.build({"chips/counts.py": "COUNT = 2 "}), 2)
        self.assertIn("chips/chip1", self.catalog())

        shutil.rmtree(self.out)
        self.assertEqual(self.build({}), 0, "another checkout gets everything from the cache")
        shutil.rmtree(self.root / "cache")
        (self.root / "content/other.yaml").unlink()
        self.assertEqual(self.build({}), 4)
        self.assertNotIn("other", self.catalog())


if __name__ == "__main__":
    unittest.main()
