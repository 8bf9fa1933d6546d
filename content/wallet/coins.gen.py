"""The coins' icons: a minted disc in each coin's colours, with its mark."""

# By the coin table's `blockchain`: light, dark, and an icon.
COINS = {
    "Tether": ("#4AD6A8", "#12805E", "attach_money"),
    "Tron": ("#FF7383", "#B21E38", "change_history"),
    "Hedera": ("#7C86B4", "#2C3560", "hexagon"),
    "KXPoint": ("#B98BFF", "#5B2BB5", "bolt"),
    "SlotPoint": ("#FFA25E", "#C24A1C", "casino"),
    "BaccaratPoint": ("#6FB4FF", "#2246B0", "style"),
    "TournamentPoint": ("#54D4E4", "#14708C", "emoji_events"),
    "Gold": ("#FFDF8A", "#D18E14", "star"),
    "Silver": ("#DDE3F4", "#7781A6", "star"),
    "Diamond": ("#9CE9FF", "#2E8FD8", "diamond"),
}


def coin(light, dark, mark):
    disc = f"""<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 128 128">
<linearGradient id="a" x2="0" y2="1"><stop stop-color="{light}"/><stop offset="1" stop-color="{dark}"/></linearGradient>
<circle cx="64" cy="64" r="62" fill="url(#a)"/><circle cx="64" cy="64" r="51" fill="{dark}" opacity=".55"/>
<circle cx="64" cy="64" r="51" fill="none" stroke="#fff" stroke-opacity=".45" stroke-width="3"/></svg>"""
    return {"svg": disc, "layers": [{"icon": mark, "color": "#FFFFFF", "scale": 0.56}]}


def generate(job):
    sprites = {f"Menu-{name}-0": coin(*look) for name, look in COINS.items()}
    sprites["Main-Gold-1"] = coin(*COINS["Gold"])
    job.add("coins.atlas.yaml", {"sprites": sprites})
