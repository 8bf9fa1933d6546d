"""The deck: the atlas that the 3D cards look through, a sprite for each card byte, and the dealt card itself."""

from tables.common.cards import card_art as art

COLUMNS, ROWS = 9, 6
CELL_U, CELL_V = 0.111, 0.165  # of the atlas, as the cards' materials step through it
# A card byte's cell: counted from the top left, spades first from the king, the back last.
BACK_CELL = 52


def cell_of(card):
    suit, rank = (card - 1) // 13, (card - 1) % 13 + 1
    return {0: 26 - rank, 1: 39 - rank, 2: 52 - rank, 3: 13 - rank}[suit]


def atlas_svg():
    width, height = round(art.WIDTH / CELL_U), round(art.HEIGHT / CELL_V)
    cells = {cell_of(card): art.face(card) for card in range(1, 53)}
    cells[BACK_CELL] = art.back()
    body = "".join(f'<g transform="translate({cell % COLUMNS * CELL_U * width:.2f} {cell // COLUMNS * CELL_V * height:.2f})">{content}</g>'
                   for cell, content in cells.items())
    return art.svg(f'<rect width="{width}" height="{height}" fill="{art.PAPER}"/>{body}', width, height)


def card(index, face):
    """One of the three copies of a card: a face, and a back beneath it. The card lies flat, face up."""
    size = [0.095, 0.133]  # larger than life, to be read from any seat
    return [
        {"name": f"Orl-Props-Card-{index}-F", "active": index == 0, "position": [0, 0.0006, 0], "rotation": [90, 0, 0],
         "MeshRenderer": {"model": {"shape": "Quad", "size": size, "corner": 0.006}, "material": face}},
        {"name": f"Orl-Props-Card-{index}-B", "active": index == 0, "position": [0, 0.0002, 0], "rotation": [-90, 0, 0],
         "MeshRenderer": {"model": {"shape": "Quad", "size": size, "corner": 0.006}, "material": "./back.material"}},
    ]


def generate(job):
    job.add("faces.svg", atlas_svg())
    job.add("face.material.yaml", {"texture": "./faces.svg#texture", "tiling": [CELL_U, CELL_V], "offset": [0, -CELL_V],
                                    "gloss": 0.35, "rim": 0.4})
    job.add("back.svg", art.svg(art.back()))
    job.add("back.material.yaml", {"texture": "./back.svg#texture", "gloss": 0.35, "rim": 0.4})
    sprites = {f"Card-{card}": {"svg": art.svg(art.face(card))} for card in range(1, 53)}
    job.add("cards.atlas.yaml", {"sprites": {"Card-0": {"svg": art.svg(art.back())}, **sprites}})
    children = [part for index in range(3) for part in card(index, "./face.material")]
    # The shadow lies just under the card's lower side, face up or face down, and over the felt that it lies 4 mm above;
    # under a card bent up, on the felt where its edge rests.
    job.add("card.yaml", {"Animator": {}, "ContactShadow": {"size": [0.105, 0.14], "lift": -0.001, "onEdge": True},
                          "children": children})
