"""The laid table with the canvas of the HUDs and the betting bar. The journey fills them in."""

import laid_table


def generate(job):
    canvas = {"use": "kit/canvas", "name": "TableCanvas", "order": 100, "children": [
        {"name": "HUDs", "anchor": "fill", "MainHUD": {}},
        {"use": "tables/common/betting/betting_bar", "name": "BettingBar"},
        {"use": "tables/common/hud/top_bar", "name": "TopBar"},
    ]}
    job.add("table_objects.yaml", {"children": [laid_table.world(), canvas]})
