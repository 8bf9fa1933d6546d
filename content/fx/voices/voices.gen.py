"""The dealers' lines and the players' voice packs, with their rows."""

NUMBERS = ("zero, one, two, three, four, five, six, seven, eight, nine, ten, eleven, twelve, thirteen, fourteen, fifteen, "
           "sixteen, seventeen, eighteen, nineteen, twenty, twenty one").split(", ")

DEALER_LINES = {f"Num{number}": word for number, word in enumerate(NUMBERS)} | {
    "BaccaraBanker": "Banker", "BaccaraBankerCard": "Card for banker", "BaccaraBankerNatural8": "Banker natural eight!",
    "BaccaraBankerNatural9": "Banker natural nine!", "BaccaraBankerWin": "Banker wins!", "BaccaraNoMoreBet": "No more bets",
    "BaccaraPlayer": "Player", "BaccaraPlayerCard": "Card for player", "BaccaraPlayerNatural8": "Player natural eight!",
    "BaccaraPlayerNatural9": "Player natural nine!", "BaccaraPlayerWin": "Player wins!", "BaccaraStart": "Place your bets",
    "BlackJackDealerBlackJack": "Dealer blackjack", "BlackJackDealerBust": "Dealer busts!",
    "BlackJackDealerWins": "Dealer wins", "BlackJackPlaceYourBetPlease": "Your bets please",
    "BlackJackPlayerBlackJack": "Blackjack!", "BlackJackPlayerBust": "Bust", "BlackJackPlayerWins": "You win!",
    "HoldemAllin": "All in!", "HoldemBet": "Bet", "HoldemCall": "Call", "HoldemCheck": "Check", "HoldemFold": "Fold",
    "HoldemHeadsUp": "Heads up!", "HoldemRaise": "Raise!",
}
DEALERS = {"woman": ("C4", [f"DEALER_W_{index}" for index in range(9)]), "man": ("D3", ["DEALER_M_0"])}

# In the order of VoicPlayerType, from 1.
PLAYER_LINES = {"Call": "Call", "Check": "Check", "Fold": "I fold", "Bet": "Bet", "Raise": "Raise!", "Allin": "All in!",
                "EmotGood": "Woo hoo!", "EmotBad": "Oh no", "Hit": "Hit me", "Stay": "Stay", "DealerOpen": "Come on!"}
# By pack, the pitch of a man's and of a woman's voice.
PACKS = {1: ("C3", "A3"), 2: ("F3", "E4"), 3: ("D3", "G3"), 4: ("A2", "C4")}
# Where a pack says a line in words of its own.
PACK_LINES = {
    3: {"Call": "I'll call", "Check": "Check it", "Fold": "Not this time", "Bet": "Let's bet", "Raise": "Raise it up!",
        "Allin": "Everything in!", "EmotGood": "Yes!", "EmotBad": "Unlucky", "Hit": "One more", "Stay": "I'm good",
        "DealerOpen": "Show me"},
    4: {"Call": "Calling", "Check": "Tap tap", "Fold": "Too rich for me", "Bet": "A little bet", "Raise": "Up we go!",
        "Allin": "All of it!", "EmotGood": "Lovely", "EmotBad": "Ouch", "Hit": "Hit", "Stay": "Stand", "DealerOpen": "Let's see"},
}


def generate(job):
    sounds, voices, lines, records = {}, [], [], []

    def say(name, text, pitch):
        sounds[name] = {"say": text, "pitch": pitch, "reverb": 0}
        return f"{job.folder}/{name}.sound"

    for dealer, (pitch, kinds) in DEALERS.items():
        clips = {line: say(f"dealer_{dealer}_{line}", text, pitch) for line, text in DEALER_LINES.items()}
        job.add(f"dealer_{dealer}.voice.yaml", {"dealer": clips})
        voices += [{"TYPE": kind, "Data": f"{job.folder}/dealer_{dealer}.voice"} for kind in kinds]

    for gender, (player, kind) in enumerate([("man", "PLAYER_M_0"), ("woman", "PLAYER_W_0")]):
        job.add(f"player_{player}.voice.yaml", {"player": True})
        voices.append({"TYPE": kind, "Data": f"{job.folder}/player_{player}.voice"})
        for pack, pitches in PACKS.items():
            for number, (line, text) in enumerate((PLAYER_LINES | PACK_LINES.get(pack, {})).items(), 1):
                key = pack * 1000 + gender * 100 + number
                lines.append({"ID": key, "VoiceID": pack, "Gender": player.title(), "Kind": number, "Index": 1, "Active": 1})
                records.append({"ID": key, "Data": say(f"{player}_{pack}_{line}", text, pitches[gender])})

    job.add("voices.sounds.yaml", sounds)
    job.add("voices.rows.yaml", {"voices": voices, "voice_kx": lines, "voice_packs": records})
