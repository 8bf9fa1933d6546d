"""The machines' tiles in the slot lobby, from their descriptions: the machine's name over its best symbol, on a plate
of its theme's colours."""

import html


def tile(description):
    theme = description.get("theme", {})
    glow, backdrop, frame = theme.get("glow", "#3B7BE8"), theme.get("backdrop", "#0B0E1C"), theme.get("frame", "#F6C453")
    symbols = description["symbols"]
    paying = [name for name, symbol in symbols.items() if symbol.get("pays")]
    best = max(paying, key=lambda name: max(symbols[name]["pays"])) if paying else next(iter(symbols))
    name = html.escape(description["name"])
    return {
        "name": f"Aps{description['slot']}_icon",
        "size": [276, 276],
        "layers": [
            {"svg": f"""<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 256 256">
<defs><radialGradient id="g" cx="0.5" cy="0.38" r="0.75"><stop offset="0" stop-color="{glow}"/>
<stop offset="1" stop-color="{backdrop}"/></radialGradient></defs>
<clipPath id="c"><rect x="4" y="4" width="248" height="248" rx="40"/></clipPath>
<rect x="4" y="4" width="248" height="248" rx="40" fill="url(#g)"/>
<circle cx="128" cy="104" r="74" fill="#FFFFFF" opacity="0.08"/>
<rect x="4" y="190" width="248" height="62" fill="#000000" opacity="0.35" clip-path="url(#c)"/>
<rect x="4" y="4" width="248" height="248" rx="40" fill="none" stroke="{frame}" stroke-opacity="0.7" stroke-width="4"/></svg>"""},
            {"emoji": symbols[best]["emoji"], "scale": 0.5, "offset": [0, 0.1]},
            {"svg": f"""<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 256 256">
<text x="128" y="232" text-anchor="middle" font-family="Inter" font-weight="800" font-size="26" fill="#F2F4FB">{name}</text>
</svg>"""},
        ],
    }


def generate(job):
    tiles = [tile(job.read(path)) for path in job.glob("../machines/*/*.machine.yaml")]
    job.add("thumbnails.atlas.yaml", {"sprites": tiles})
