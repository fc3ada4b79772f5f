"""The roads through the game that reach every catalogued screen state. A road is an
automation script with words of its own: `shot NAME` saves the state NAME (picture and node
tree), `tapat FX FY` and `dragat FX1 FY1 FX2 FY2` tap and drag at points given as fractions
of the screen. Everything else finds its nodes by their class, tag or text (`tapon`), so
that one road fits every size."""

import json
import sqlite3
import time

from server import FIXED_DAY_SECONDS

SETTLED = {"tutorialDone": True, "follow_social_1": True, "follow_social_2": True,
           "follow_social_3": True}
PLAYER_ID = "fb-catalogue-player"
FRIEND_ID = "fb-catalogue-friend"
# The level the community player opens through an invitation link.
LINKED_LEVEL = 3

MENU = "wait 6\n"
LOUNGE = MENU + "tapon type=LumButton tag=35\nwait 1.5\n"
LIST_SHOWN = "wait 1\nsettle\nwait 1\nsettle\nwait 1\nsettle\nwait 0.2\n"
BACK = "tapon type=LumButton tag=34\nwait 1\n"
PLAYER_SHOWN = "settle\nwait 2.5\n"
PRESENTED = "wait 1.5\n"
# A tap on the completion overlay goes on.
NEXT = "tapat 0.5 0.39\n"
# The composer's corner piece in its palette and a cell of its 7 x 7 board: a tap on a cell
# places the piece picked, the next tap turns it.
CORNER = "tapon type=LoopTile nth=50\n"


def cell(index):
    return f"tapon type=LoopTile nth={index}\n"


# The menu, the promotion's fetch and picture and the banner's entrance, counted in frames
# from the start rather than from the banner's arrival: its picture is decoded beside the
# frames, and the menu's glow pulses on.
BANNER_SHOWN = MENU + "wait 3\n"
# A drag (`dragat FX1 FY1 FX2 FY2`) moves in this many frames.
DRAG_STEPS = 8
# More of the player's own puzzles than a signed-out player may keep drawing.
MANY_OWN_LEVELS = 10
# The player's favourite slots, all taken (the count the favourites list keeps).
FULL_FAVOURITES = {"favouritedPuzzles": 100}

# A solved level of the time challenge, the tap on its overlay and the next one's entrance.
CHALLENGE_LEVEL = "solve\n" + PRESENTED + NEXT + "wait 4\n"
TOP_FIVE_LEVEL = "wait 1.4\nsettle\nwait 1\n"


class Road:
    def __init__(self, name, script, settings=None, signed_in=False, flags=(),
                 prepare=None, offline=False, shows_names=False):
        self.name = name
        self.script = script
        self.settings = SETTLED if settings is None else settings
        self.signed_in = signed_in
        self.flags = list(flags)
        self.prepare = prepare
        self.offline = offline
        # Whether the road shows players' names, so that it runs with the hostile ones.
        self.shows_names = shows_names

    def states(self):
        return [line.split()[1] for line in self.script.splitlines()
                if line.startswith("shot ")]


def point(x_share, y_share, width, height):
    x = min(width - 1, round(float(x_share) * width))
    y = min(height - 1, round(float(y_share) * height))
    return f"{x} {y}"


def script_for(road, width, height, names, pictures=True):
    """The road as a plain automation script for a screen of that size, as bytes: the
    player's name may be typed. Without pictures a state is its node tree only."""
    # Every reply in the frame after its request: runs repeat frame for frame.
    lines = ["lockstep"]
    for line in road.script.splitlines():
        words = line.split()
        if words and words[0] == "shot":
            lines += ([f"screenshot {words[1]}.png"] if pictures else []) + [
                f"tree {words[1]}.json"]
        elif words and words[0] == "tapat":
            lines.append("tap " + point(words[1], words[2], width, height))
        elif words and words[0] == "dragat":
            start = [float(word) for word in words[1:3]]
            end = [float(word) for word in words[3:5]]
            lines.append("press " + point(*start, width, height))
            for step in range(1, DRAG_STEPS + 1):
                share = step / DRAG_STEPS
                lines += ["frames 1", "move " + point(
                    start[0] + (end[0] - start[0]) * share,
                    start[1] + (end[1] - start[1]) * share, width, height)]
            lines.append("release " + point(*end, width, height))
        else:
            lines.append(line)
    player = names.player[0] + b" " + names.player[1]
    return ("\n".join(lines) + "\n").encode().replace(b"{player}", player)


def person(user_id, first, last):
    return {"id": user_id, "first_name": first, "last_name": last, "name": first + b" " + last}


def identity_file(names):
    """The desktop Facebook identity of the player with one friend, as bytes: a hostile name
    may be invalid UTF-8, which a JSON text library would not write."""
    def member(key, value):
        if isinstance(value, bytes):
            text = b'"' + value.replace(b"\\", b"\\\\").replace(b'"', b'\\"') + b'"'
        else:
            text = json.dumps(value).encode()
        return json.dumps(key).encode() + b":" + text

    def record(fields, extra=b""):
        return b"{" + b",".join(member(k, v) for k, v in fields.items()) + extra + b"}"

    friend = record(person(FRIEND_ID, *names.friend), b',"installed":true')
    return record(person(PLAYER_ID, *names.player), b',"friends":[' + friend + b"]")


def prepare_community(server, names, data):
    """The friend's puzzles, one the player has favourited, one of the player's own."""
    levels = [server.level_string(i) for i in (1, 2, 4)]
    for level in levels[:2]:
        server.publish(FRIEND_ID, "friend", level)
    server.publish(PLAYER_ID, "player", levels[2])
    # Written into the database: the server refuses names that are not UTF-8.
    server.rename(FRIEND_ID, names.friend[0] + b" " + names.friend[1])
    server.rename(PLAYER_ID, names.player[0] + b" " + names.player[1])
    server.mark(PLAYER_ID, LINKED_LEVEL, "favourited")


def prepare_many_own_levels(server, names, data):
    """Puzzles the player drew, kept on the device as the composer stores them."""
    corner_loop = [{"type": 1, "row": row, "column": column, "lastRotation": turn}
                   for row, column, turn in ((0, 0, 180), (0, 1, 270), (1, 0, 90), (1, 1, 0))]
    levels = [{"data": corner_loop, "staticColor": 1 + index % 9, "level_id": f"local{index}",
               "is_published": 0, "is_favourited": 0, "is_liked": 0, "liked": 0, "played": 0}
              for index in range(MANY_OWN_LEVELS)]
    (data / "created_my_levels").write_text(json.dumps({"levels": levels}))


def prepare_short_challenge(server, names, data):
    """The day's time challenge cut to one level: stored as the server's choice for the day
    before anyone asks, since the game always asks the server for the day's set."""
    day = FIXED_DAY_SECONDS // 86400
    with sqlite3.connect(server.database) as database:
        (level,) = database.execute("SELECT MAX(id) FROM levels").fetchone()
        database.execute("INSERT INTO daily_sets (kind, day, top_id, level_ids) VALUES (?, ?, ?, ?)",
                         ("challenge", day, time.strftime("%Y%m%d", time.gmtime(day * 86400)),
                          str(level)))


def prepare_promotion(layout):
    def prepare(server, names, data):
        server.add_promotion({
            "promo_id": "7", "ad_show": "1", "btn_layout": layout, "transition": "1",
            "bg_color": "0,0,0", "target_url": "https://example.org/",
            "image_url": server.base + "/view/invitehd.png"})
    return prepare


def roads():
    signed_in_lounge = LOUNGE + "tapon type=LumButton tag=50\nwait 2\n"
    return [
        Road("start", "wait 1\nshot loading\nwait 4\nshot tutorial\nsolve\nwait 2\n"
             "shot tutorial-solved\ntapat 0.5 0.5\nwait 3.2\nshot classic-hud\n"
             "tapon type=LumButton tag=2\nwait 1\nshot classic-menu\n",
             settings={}),
        Road("menu", MENU + "shot menu\nback\nwait 1\nshot menu-leave-question\n"),
        Road("classic", MENU + "tapon type=LumButton tag=65\nwait 3.8\n"
             "shot classic-level\nsolve\n" + PRESENTED + "shot classic-overlay\n",
             settings=dict(SETTLED, lastUnlockedLevel=4, presentLevelIndex=3)),
        Road("lounge-out", LOUNGE + "shot lounge-signed-out\n"
             "tapon type=LumButton tag=73\n" + LIST_SHOWN + "shot my-puzzles-signed-out\n"),
        Road("lounge-in", signed_in_lounge + "shot lounge-signed-in\n"
             "tapon type=LumButton tag=73\n" + LIST_SHOWN + "shot my-puzzles\n" + BACK +
             "tapon type=LumButton tag=37\n" + LIST_SHOWN + "shot friends\n" + BACK +
             "tapon type=LumButton tag=36\n" + LIST_SHOWN + "shot favourites\n",
             signed_in=True, prepare=prepare_community, shows_names=True),
        Road("community", "wait 5.5\n" + PLAYER_SHOWN + "shot community-hud\n"
             "tapon type=LumButton tag=2\nwait 1\nshot community-menu\n"
             "tapon type=LumButton tag=2\nwait 1\nsolve\n" + PRESENTED +
             "shot community-overlay\n",
             settings=dict(SETTLED, FB_app_link_level_id=str(LINKED_LEVEL)),
             signed_in=True, prepare=prepare_community, shows_names=True),
        Road("global-prompt", MENU + "tapon type=LumButton tag=70\nwait 0.5\n"
             "shot global-sign-in-prompt\n"),
        Road("offline", MENU + "tapon type=LumButton tag=70\nwait 0.5\nshot no-connection\n",
             settings=dict(SETTLED, lastUnlockedLevel=25), offline=True),
        Road("composer", LOUNGE + "tapon type=LumButton tag=73\n" + LIST_SHOWN +
             "tapon type=LevelCreatedCell\nwait 1.5\nshot composer-empty\n" + CORNER +
             cell(16) + cell(17) * 2 + "wait 0.5\nshot composer-drawn\n" + cell(24) * 3 +
             cell(23) * 4 + "wait 0.5\nshot composer-closed\n"
             "tapon type=LumButton tag=40\nwait 0.6\nshot composer-clear-question\n"
             "tapon type=LumButton tag=60\nwait 0.6\ntapon type=LumButton tag=34\nwait 0.6\n"
             "shot composer-leave-question\ntapon type=LumButton tag=60\nwait 0.6\n"
             "tapon type=LumButton tag=39\nwait 1\nshot saved\n"
             "wait 0.5\ntapat 0.5 0.7\n" + LIST_SHOWN + "shot my-puzzles-drawn\n"),
        Road("top-five", MENU + "tapon type=LumButton tag=66\nsettle\nwait 2\n"
             # The day's puzzles show on the frame after their reply: no dots to shoot.
             "shot top-five-intro\nwait 1.2\n" +
             TOP_FIVE_LEVEL + "shot top-five-level\n"
             "solve\n" + PRESENTED + "shot top-five-overlay\n" + NEXT + "wait 1\n" +
             (TOP_FIVE_LEVEL + "solve\n" + PRESENTED + NEXT + "wait 1\n") * 4 +
             "wait 0.5\nshot top-five-gift\n"
             "tapon type=LumButton tag=76\ntapon type=LumButton tag=76\nwait 1.5\n"
             "shot top-five-gift-open\n",
             settings=dict(SETTLED, acslotsk=3, acfirstload=True), shows_names=True),
        Road("time-challenge", "wait 4.8\nsettle\nwait 4.5\nshot time-challenge-run\n" +
             CHALLENGE_LEVEL * 10 + "wait 1\nshot time-challenge-finish\n",
             flags=["--time-challenge"]),
        # The player's name typed on the finish of a day cut to one level, for speed.
        Road("challenge-name", "wait 4.8\nsettle\nwait 4.5\n" + CHALLENGE_LEVEL +
             "wait 1\ntapon type=engine::TextInputBox nth=0\ntype ann@example.org\nenter\n"
             "tapon type=engine::TextInputBox nth=1\ntype {player}\nenter\nwait 0.5\n"
             "shot time-challenge-typed\ntapon type=LumButton tag=77\nwait 1\nsettle\n"
             "wait 0.5\nshot time-challenge-thanks\n",
             flags=["--time-challenge"], prepare=prepare_short_challenge, shows_names=True),
        Road("my-puzzles-many", LOUNGE + "tapon type=LumButton tag=73\n" + LIST_SHOWN +
             "shot my-puzzles-many\ndragat 0.5 0.8 0.5 0.1\nwait 0.5\n"
             "dragat 0.5 0.8 0.5 0.1\nwait 1\nshot my-puzzles-scrolled\n",
             prepare=prepare_many_own_levels),
        # The play button of a picked card sits in its middle.
        Road("favourites-full", signed_in_lounge + "tapon type=LumButton tag=37\n" +
             LIST_SHOWN + "tapon type=LevelCreatedCell\nwait 1\nshot friends-card-picked\n"
             "tapon type=LevelCreatedCell\n" + PLAYER_SHOWN + "shot community-signed-in\n"
             "solve\n" + PRESENTED + "shot community-overlay-signed-in\n"
             "tapon type=LumButton tag=44\nwait 0.5\nshot favourite-slots-full\n",
             settings=dict(SETTLED, **FULL_FAVOURITES), signed_in=True,
             prepare=prepare_community, shows_names=True),
        Road("creator-advert", MENU + "tapon type=LumButton tag=65\nwait 2\n"
             "shot creator-advertisement\n",
             settings=dict(SETTLED, bestCompletedLevel=24, lastUnlockedLevel=25,
                           presentLevelIndex=24)),
        Road("follow", MENU + "tapon type=LumButton tag=65\nwait 2\nshot follow-prompt\n",
             settings={"tutorialDone": True, "bestCompletedLevel": 30, "lastUnlockedLevel": 31,
                       "presentLevelIndex": 30, "game_completed_for_social": 10,
                       "promoteLevelCreator": 1}),
        Road("banner-yn", BANNER_SHOWN + "shot promotion-yes-no\n",
             prepare=prepare_promotion("yn")),
        Road("banner-ny", BANNER_SHOWN + "shot promotion-no-yes\n",
             prepare=prepare_promotion("ny")),
        Road("banner-top", BANNER_SHOWN + "shot promotion-no-on-top\n",
             prepare=prepare_promotion("ntop")),
    ]
