"""The players' symbols and frames: their rows and their atlas."""

# Name, emoji, plate, and what differs from a free row. Ids follow the order, so add at the end.
SYMBOLS = [
    ("fox", "🦊", "blue", {}),
    ("panda", "🐼", "green", {}),
    ("owl", "🦉", "purple", {}),
    ("cat", "🐱", "teal", {}),
    ("clover", "🍀", "orange", {}),
    ("dice", "🎲", "red", {}),
    ("lion", "🦁", "red", {"kind": "Profile_Symbol", "price": 20000}),
    ("shark", "🦈", "blue", {"kind": "Profile_Symbol", "price": 50000}),
    ("dragon", "🐲", "purple", {"kind": "Profile_Symbol", "price": 100000}),
    ("rocket", "🚀", "teal", {"kind": "Package", "duration": 1}),
    ("gem", "💎", "purple", {"kind": "IAP_Store"}),
    ("joker", "🃏", "green", {"kind": "Holdem_Play", "count": 1000}),
    ("crown", "👑", "red", {"kind": "Holdem_Win", "count": 500}),
]

# Name, two colours, studs, and the row's rest. Ids count from 0.
FRAMES = [
    ("plain", "#5A66A3", "#39447A", 0, {}),
    ("silver", "#F2F4FB", "#8C96BC", 4, {"kind": "Sell", "type": "Gold", "price": 30000}),
    ("gold", "#FFD978", "#E9A62C", 8, {"kind": "Sell", "type": "Gold", "price": 150000}),
    ("ruby", "#FF8A9A", "#B21E38", 6, {"kind": "Message"}),
    ("emerald", "#7BF0BD", "#12805E", 12, {"kind": "HoldemWin", "count": 1000}),
]

PLATES = {"green": ("#1E9E6A", "#0D4F3E"), "purple": ("#9447DD", "#3B1878"), "orange": ("#DE6C38", "#7F2430"),
          "blue": ("#3B7BE8", "#1A2C7C"), "red": ("#D8425A", "#6B1630"), "teal": ("#1BA3B4", "#0E4262")}


def svg(top, bottom, shapes):
    return f"""<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 128 128">
<linearGradient id="g" x2="0" y2="1"><stop stop-color="{top}"/><stop offset="1" stop-color="{bottom}"/></linearGradient>
{shapes}</svg>"""


def generate(job):
    sprites, symbols, frames = {}, [], []
    for number, (name, emoji, plate, rest) in enumerate(SYMBOLS, 1):
        disc = svg(*PLATES[plate], '<circle cx="64" cy="64" r="58" fill="url(#g)"/>')
        sprites[name] = {"svg": disc, "layers": [{"emoji": emoji, "scale": 0.6}]}
        symbols.append({"id": number, "order": number, "name": name, **rest})
    for number, (name, top, bottom, studs, rest) in enumerate(FRAMES):
        ring = '<circle cx="64" cy="64" r="57" fill="none" stroke="url(#g)" stroke-width="7"/>'
        for stud in range(studs):
            ring += f'<path d="M64 0l6 7-6 7-6-7z" fill="{top}" stroke="{bottom}" transform="rotate({360 * stud / studs} 64 64)"/>'
        sprites[f"frame_{name}"] = {"svg": svg(top, bottom, ring)}
        frames.append({"id": number, "name": f"frame_{name}", **rest})
    job.add("symbols.atlas.yaml", {"sprites": sprites})
    job.add("symbols.rows.yaml", {"symbol": symbols, "frame_kx": frames,
                                  "resources": [{"TYPE": "Atlas_Symbols", "Data": "profile/symbols.atlas"}]})
