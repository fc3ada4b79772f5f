"""The players' names of a catalogue run: plain ones for the pictures, hostile ones for the
layout check. Names are bytes so that one can be invalid UTF-8."""


class Names:
    def __init__(self, label, player, friend, authors):
        self.label = label
        self.player = player
        self.friend = friend
        # The five fixture authors' names; empty keeps the server's own.
        self.authors = authors


PLAIN = Names("plain", (b"Ann", b"Lee"), (b"Bob", b"Ray"), [])

HOSTILE_NAMES = [
    ("long", (b"Maximiliana-Bartholomea " * 9)[:99], (b"Wolkenstein-Oberhausen " * 9)[:100]),
    ("latin", "Zoë Ñúñez".encode(), "Fernández-Øster".encode()),
    ("greek", "Ξανθίππη".encode(), "Παπαδοπούλου".encode()),
    ("cyrillic", "Ярослава".encode(), "Щербакова-Жукова".encode()),
    ("cjk", "李小龍".encode(), "渡辺さくら".encode()),
    ("emoji", "🦊🎈".encode(), "Kim 🌟🚀🎉".encode()),
    ("invalid", b"Bad\xff\xfeName", b"Cut\xe6\x9d"),
]


def hostile():
    """One run per hostile name: the player carries it, the friend and the authors the next."""
    sets = []
    for index, (label, first, last) in enumerate(HOSTILE_NAMES):
        following = HOSTILE_NAMES[(index + 1) % len(HOSTILE_NAMES)]
        authors = [first + b" " + last] * 5
        sets.append(Names(label, (first, last), (following[1], following[2]), authors))
    return sets
