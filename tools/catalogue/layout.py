"""The layout check over the catalogue's node trees: a shown label or button that sticks out
of the screen, a label that sticks out of its plate, two texts drawn over each other, a text
over a button it does not belong to. Each finding is one line:

    NAMES SIZE STATE: WHAT
"""

import fnmatch
import json

# Boxes may touch and round by this many points.
SLACK = 1.5
PLATE_TYPES = ("LumButton", "SPSprite", "engine::Sprite", "engine::LayerColor", "SPButton")
PICTURE_TYPES = ("SPSprite", "engine::Sprite")
# Layers that darken or hide everything drawn before them: what lies under the last one
# shown is not looked at.
COVER_TYPES = ("NotifyLayer", "CheckInternetLayer", "AODLayer", "LCompleteLayer",
               "LevelCompleteLayer", "TimeChallengeFinish", "Top5GiftLayer")
# Opaque panels: what was drawn before them where they lie does not show.
PANEL_TYPES = ("PleaseLoginFb",)
# Nodes that show their descendants only inside their own box.
CLIP_TYPES = ("engine::ClippingNode", "SPScrollView", "SPCollectionView", "SPTableView")


class Node:
    def __init__(self, record, parent):
        self.type = record["type"]
        self.tag = record["tag"]
        self.text = record.get("text")
        left, top, width, height = record["box"]
        self.box = (left, top, left + width, top + height)
        self.parent = parent
        # What clipping ancestors let show (a text box scrolls its text inside it).
        for clip in self.ancestors():
            if clip.type in CLIP_TYPES:
                self.box = (max(self.box[0], clip.box[0]), max(self.box[1], clip.box[1]),
                            min(self.box[2], clip.box[2]), min(self.box[3], clip.box[3]))
        self.shown = record["visible"] and (parent is None or parent.shown)
        self.opacity = record["opacity"]
        self.children = []
        if parent is not None:
            parent.children.append(self)

    def ancestors(self):
        node = self.parent
        while node is not None:
            yield node
            node = node.parent

    def is_text(self):
        return (self.shown and self.opacity > 0 and self.text is not None and
                self.text.strip() != "" and self.area() > 0)

    def is_button(self):
        return self.shown and self.type == "LumButton" and self.area() > 0

    def area(self):
        return max(0, self.box[2] - self.box[0]) * max(0, self.box[3] - self.box[1])

    def plate(self):
        """A button's drawn extent: its picture, not its touch area."""
        picture = next((child for child in self.children if child.type in PICTURE_TYPES and
                        child.area() > 0), None)
        return picture.box if picture is not None else self.box

    def name(self):
        if self.text is not None:
            text = self.text.replace("\n", "|")
            return '"' + (text[:40] + "..." if len(text) > 40 else text) + '"'
        return f"{self.type} {self.tag}"


def nodes_of(tree):
    found = []

    def walk(record, parent):
        node = Node(record, parent)
        found.append(node)
        for child in record.get("children", []):
            walk(child, node)

    walk(tree, None)
    return found


def over_round(box, plate):
    """Whether the box reaches into the round plate drawn in the rectangle `plate`."""
    centre_x, centre_y = (plate[0] + plate[2]) / 2, (plate[1] + plate[3]) / 2
    radius_x, radius_y = (plate[2] - plate[0]) / 2 - SLACK, (plate[3] - plate[1]) / 2 - SLACK
    if radius_x <= 0 or radius_y <= 0:
        return False
    nearest_x = min(max(centre_x, box[0]), box[2])
    nearest_y = min(max(centre_y, box[1]), box[3])
    return ((nearest_x - centre_x) / radius_x) ** 2 + ((nearest_y - centre_y) / radius_y) ** 2 < 1


def uncovered(nodes):
    """The nodes not drawn under the last cover that shows, nor under a panel."""
    covers = [index for index, node in enumerate(nodes) if node.type in COVER_TYPES and
              node.shown]
    if covers:
        cover = nodes[covers[-1]]
        nodes = [node for index, node in enumerate(nodes)
                 if index >= covers[-1] or node in cover.ancestors()]
    hidden = set()
    for index, panel in enumerate(nodes):
        if panel.type in PANEL_TYPES and panel.shown:
            hidden.update(id(node) for node in nodes[:index]
                          if node not in panel.ancestors() and overlap(node.box, panel.box))
    return [node for node in nodes if id(node) not in hidden]


def overlap(a, b):
    width = min(a[2], b[2]) - max(a[0], b[0])
    height = min(a[3], b[3]) - max(a[1], b[1])
    return width > SLACK and height > SLACK


def inside(inner, outer):
    return (inner[0] >= outer[0] - SLACK and inner[1] >= outer[1] - SLACK and
            inner[2] <= outer[2] + SLACK and inner[3] <= outer[3] + SLACK)


def centre_in(inner, outer):
    x = (inner[0] + inner[2]) / 2
    y = (inner[1] + inner[3]) / 2
    return outer[0] <= x <= outer[2] and outer[1] <= y <= outer[3]


def findings(tree, width, height):
    screen = (0, 0, width, height)
    # Parts parked wholly off the screen wait to slide in; half on is a fault.
    nodes = [node for node in uncovered(nodes_of(tree)) if overlap(node.box, screen)]
    texts = [node for node in nodes if node.is_text()]
    buttons = [node for node in nodes if node.is_button()]
    found = []
    for node in texts:
        if not inside(node.box, screen):
            found.append(f"{node.name()} leaves the screen")
    for node in buttons:
        if not inside(node.plate(), screen):
            found.append(f"{node.name()} leaves the screen")
    for label in texts:
        plate = next((a for a in label.ancestors() if a.type in PLATE_TYPES and a.shown and
                      a.area() > 0 and centre_in(label.box, a.box)), None)
        if plate is not None and not inside(label.box, plate.box) and inside(plate.box, screen):
            found.append(f"{label.name()} leaves its plate {plate.name()}")
    for index, first in enumerate(texts):
        for second in texts[index + 1:]:
            related = first in second.ancestors() or second in first.ancestors()
            if not related and overlap(first.box, second.box):
                found.append(f"{first.name()} and {second.name()} overlap")
    for label in texts:
        for button in buttons:
            if button not in label.ancestors() and over_round(label.box, button.plate()):
                found.append(f"{label.name()} is over {button.name()}")
    return found


def read_list(path, reasons):
    """The patterns of an allow-list (`PATTERN # reason`, the reason required) or of the
    known-faults list (one finding a line); `#` lines and blank lines are skipped. Patterns
    are shell-style (`*` for any names, size or state)."""
    entries = []
    for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), start=1):
        if not line.strip() or line.startswith("#"):
            continue
        pattern, _, reason = line.partition(" # ")
        if reasons and not reason.strip():
            raise ValueError(f"{path}:{number}: an allowed overlay needs ' # reason'")
        entries.append(pattern.strip())
    return entries


def check(out, trees, allowed, known):
    """Every finding over the node trees (NAMES, SIZE, STATE) of the run in OUT; returns
    (new faults, mended known faults). A missing tree is a fault of its own."""
    all_findings = []
    for names, size, state in trees:
        width, height = (int(part) for part in size.split("x"))
        path = out / names / size / (state + ".json")
        if not path.exists():
            all_findings.append(f"{names} {size} {state}: the run made no node tree")
            continue
        tree = json.loads(path.read_text(encoding="utf-8", errors="replace"))
        for finding in findings(tree, width, height):
            all_findings.append(f"{names} {size} {state}: {finding}")
    remaining = [f for f in all_findings
                 if not any(fnmatch.fnmatchcase(f, pattern) for pattern in allowed)]
    new = [f for f in remaining if not any(fnmatch.fnmatchcase(f, k) for k in known)]
    mended = [k for k in known if not any(fnmatch.fnmatchcase(f, k) for f in remaining)]
    return sorted(set(new)), mended
