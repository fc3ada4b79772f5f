"""Every picture of the game except the tiles and the logo, with its HD size.

Sizes follow the screens that show them: a full screen width is 960 HD pixels (the
content scale of the HD class is 768 / (0.8 w)), so a button that a screen makes 0.2 of
its width is about 192 pixels here. HD sizes are multiples of 12 where possible so the
SD size (5/12 of HD) comes out whole.

Button families, one look throughout:
- ring buttons: a white ring with a white glyph (actions on a screen);
- disc buttons: a white disc with the glyph punched out (main choices, "on" states);
- glyphs alone: icons that sit inside a plate or beside a title.
"""

import glyphs as g
from svg import (Art, BLACK, BLUE, GOLD, NAVY, RED, WHITE, attrs, circle, fill_path, fmt, poly,
                 rect, rect_outline, ring, star_path, stroke, text)
import tiles

RING = 0.07  # ring stroke as a share of the button's side


def ring_button(name, size, glyph, scale=0.52):
    art = Art(name, size, size)
    w = RING * size
    art.add(ring(size / 2, size / 2, size / 2 - w / 2 - 1, w))
    art.add(*glyph(size / 2, size / 2, size * scale, WHITE))
    return art


def disc_button(name, size, glyph, scale=0.52):
    art = Art(name, size, size)
    c = size / 2
    art.add(art.knockout(lambda col: [circle(c, c, c - 1, col)],
                         lambda col: glyph(c, c, size * scale, col)))
    return art


def glyph_only(name, size, glyph, scale=0.9, h=None):
    art = Art(name, size, h or size)
    art.add(*glyph(size / 2, (h or size) / 2, size * scale, WHITE))
    return art


def word_button(name, size, label, filled):
    draw = g.word(label, 0.3 if len(label) > 2 else 0.36)
    return (disc_button if filled else ring_button)(name, size, draw, 1.0)


def coloured_disc(name, size, glyph, colour, scale=0.56):
    art = Art(name, size, size)
    c = size / 2
    art.add(circle(c, c, c - 1, colour))
    art.add(ring(c, c, c - 0.04 * size, 0.05 * size, WHITE, opacity=0.9))
    art.add(*glyph(c, c, size * scale, WHITE))
    return art


def social_icon(name, size, glyph, colour):
    art = Art(name, size, size)
    art.add(rect(0.04 * size, 0.04 * size, 0.92 * size, 0.92 * size, 0.24 * size, WHITE))
    art.add(*glyph(size / 2, size / 2, size * 0.62, colour))
    return art


def text_picture(name, w, h, label, size, colour=WHITE):
    art = Art(name, w, h)
    art.add(text(w / 2, h / 2, label, size, colour, heavier=0.04))
    return art


def plain(name, size, colour):
    art = Art(name, size, size)
    art.add(rect(0, 0, size, size, color=colour))
    return art


def bubble(name, w, h, tail_x, label=None, colour=BLUE):
    """A white speech bubble whose tail points down from tail_x (a share of the width)."""
    art = Art(name, w, h)
    tail = 0.2 * h
    body_h = h - tail
    x = tail_x * w
    art.add(rect(2, 2, w - 4, body_h - 2, 0.3 * body_h, WHITE))
    art.add(fill_path(poly([(x - 0.12 * h, body_h - 2), (x, h - 1), (x + 0.12 * h, body_h - 2)]), WHITE))
    if label:
        art.add(text(w / 2, body_h / 2, label, 0.26 * body_h, colour))
    return art


def grid(name, w, h, cells):
    art = Art(name, w, h)
    step = w / cells
    line = 0.012 * w
    rows = round(h / step)
    for i in range(cells + 1):
        art.add(rect(i * step - line / 2, 0, line, h))
    for j in range(rows + 1):
        art.add(rect(0, j * step * h / (rows * step) - line / 2, w, line))
    return art


def card_grid(name, w, h, cells):
    """The level card's grid: a square of cells in a frame that is square outside and
    rounded inside, so the card's corners never show past it, and a faint lip below the
    square (the picture is h tall) that gives the card some depth."""
    art = Art(name, w, h)
    step = w / cells
    line = 0.012 * w
    for i in range(cells + 1):
        art.add(rect(i * step - line / 2, 0, line, w))
        art.add(rect(0, i * step - line / 2, w, line))
    inset = 1.8 * line
    inner = w - 2 * inset
    radius = 0.06 * w
    art.add(fill_path(
        f"M0,0 H{fmt(w)} V{fmt(w)} H0 Z "
        f"M{fmt(inset + radius)},{fmt(inset)} H{fmt(inset + inner - radius)} "
        f"A{fmt(radius)},{fmt(radius)} 0 0 1 {fmt(inset + inner)},{fmt(inset + radius)} "
        f"V{fmt(inset + inner - radius)} "
        f"A{fmt(radius)},{fmt(radius)} 0 0 1 {fmt(inset + inner - radius)},{fmt(inset + inner)} "
        f"H{fmt(inset + radius)} "
        f"A{fmt(radius)},{fmt(radius)} 0 0 1 {fmt(inset)},{fmt(inset + inner - radius)} "
        f"V{fmt(inset + radius)} "
        f"A{fmt(radius)},{fmt(radius)} 0 0 1 {fmt(inset + radius)},{fmt(inset)} Z",
        rule="evenodd"))
    art.add(rect(0, w, w, h - w, opacity=0.45))
    return art


def star_glow(name, size):
    art = Art(name, size, size)
    c = size / 2
    art.add(art.glow([ring(c, c, 0.44 * size, 0.06 * size)], 0.03 * size, 0.8))
    for angle, k in ((20, 0.22), (110, 0.15), (200, 0.19), (290, 0.13), (335, 0.1)):
        x, y = g.polar(c, c, 0.42 * size, angle)
        art.add(*g.sparkle(x, y, k * size, WHITE))
    return art


def rays(name, size):
    art = Art(name, size, size)
    c = size / 2
    gid = art.new_id("fade")
    art.defs.append(f'<radialGradient id="{gid}" cx="0.5" cy="0.5" r="0.5">'
                    '<stop offset="0.15" stop-color="#fff" stop-opacity="0.55"/>'
                    '<stop offset="1" stop-color="#fff" stop-opacity="0"/></radialGradient>')
    wedges = []
    for i in range(12):
        a0, a1 = i * 30 - 7, i * 30 + 7
        p0 = g.polar(c, c, c, a0)
        p1 = g.polar(c, c, c, a1)
        wedges.append(f"M{fmt(c)},{fmt(c)} L{fmt(p0[0])},{fmt(p0[1])} "
                      f"A{fmt(c)},{fmt(c)} 0 0 1 {fmt(p1[0])},{fmt(p1[1])} Z")
    art.add(f'<path d="{" ".join(wedges)}" fill="url(#{gid})"/>')
    return art


def gold_star(name, size, border):
    art = Art(name, size, size)
    d = star_path(size / 2, size * 0.53, 0.46 * size, 0.23 * size)
    if border:
        art.add(stroke(d, 0.1 * size, WHITE))
    art.add(fill_path(d, GOLD), stroke(d, 0.05 * size, GOLD))
    return art


def counter_disc(name, size):
    art = Art(name, size, size)
    c = size / 2
    art.add(circle(c, c, c - 1, WHITE), circle(c, c, c - 0.1 * size, RED))
    return art


def field(name, w, h, glyph):
    art = Art(name, w, h)
    art.add(rect(3, 3, w - 6, h - 6, 0.22 * h, WHITE, opacity=0.95))
    art.add(rect_outline(3, 3, w - 6, h - 6, 0.22 * h, 6, BLUE, opacity=0.5))
    art.add(*glyph(0.1 * w, h / 2, 0.5 * h, BLUE))
    return art


def login_panel(name, w, h):
    art = Art(name, w, h)
    art.add(rect(0, 0, w, h + 0.2 * h, 0.08 * w, NAVY, opacity=0.94))
    art.add(rect(0.3 * w, 0.035 * h, 0.4 * w, 0.02 * h, 0.01 * h, WHITE, opacity=0.35))
    return art


def scroll_line(name, w, h):
    art = Art(name, w, h)
    gid = art.new_id("fade")
    art.defs.append(f'<linearGradient id="{gid}" x1="0" x2="1" y1="0" y2="0">'
                    '<stop offset="0" stop-color="#fff" stop-opacity="0"/>'
                    '<stop offset="0.2" stop-color="#fff" stop-opacity="0.8"/>'
                    '<stop offset="0.8" stop-color="#fff" stop-opacity="0.8"/>'
                    '<stop offset="1" stop-color="#fff" stop-opacity="0"/></linearGradient>')
    art.add(f'<rect {attrs(x=0, y=h * 0.25, width=w, height=h * 0.5, rx=h * 0.25)} fill="url(#{gid})"/>')
    return art


def default_photo(name, size):
    art = Art(name, size, size)
    art.add(rect(0, 0, size, size, color="#8fa9d9"))
    art.add(*g.person(size / 2, size * 0.56, size * 0.86, WHITE))
    return art


def new_badge(name, size):
    art = Art(name, size, size)
    d = star_path(size / 2, size / 2, 0.49 * size, 0.4 * size, 12)
    art.add(fill_path(d, GOLD), text(size / 2, size / 2, "NEW", 0.27 * size, NAVY))
    return art


def stacked_cards(name, size):
    art = Art(name, size, size)
    c = size / 2
    s = size * 0.56
    mask = [circle(c, c, c - 1, WHITE)] + g.puzzle_stack(c, c, s, BLACK)
    mask += g.loop_tiles(c - 0.09 * s, c + 0.09 * s, 0.5 * s, WHITE)
    art.add(art.masked(mask, [rect(0, 0, size, size)]))
    return art


def best_five(name, size):
    art = Art(name, size, size)
    c = size / 2
    art.add(art.knockout(lambda col: [circle(c, c, c - 1, col)],
                         lambda col: g.star(c, c, size * 0.66, col)))
    art.add(text(c, c + 0.035 * size, "5", 0.2 * size, WHITE))
    return art


def promote_shape(name, w, h):
    """A small solved board: one loop whose corners, straights and ends use all three sets."""
    art = Art(name, w, h)
    art.add(rect(0, 0, w, h, 0.08 * w, WHITE, opacity=0.14))
    layout = [[(5, 180), (7, 0), (12, 0), (5, 270)],
              [(11, 90), (4, 0), (7, 0), (6, 0)]]
    side = min(w / 4.8, h / 2.8)
    x0 = (w - 4 * side) / 2
    y0 = (h - 2 * side) / 2
    for row, cells in enumerate(layout):
        for col, (number, angle) in enumerate(cells):
            tile = tiles.tile_art(number, True, name=f"{name}_{row}_{col}")
            x, y = x0 + col * side, y0 + row * side
            art.add(f'<g transform="rotate({angle} {fmt(x + side / 2)} {fmt(y + side / 2)})">'
                    f'{tile.nested(x, y, side, side)}</g>')
    return art


def share_line(name, w, h):
    art = Art(name, w, h)
    art.add(*g.share(0.1 * w, h / 2, 0.8 * h, WHITE))
    art.add(text(0.56 * w, h / 2, "AND SHARE THEM\nWITH FRIENDS", 0.3 * h))
    return art


def chevron(name, w, h):
    art = Art(name, w, h)
    art.add(*g.chevron_left(0, 0, w, h, WHITE, 0.26 * w))
    return art


def picture_arts():
    r, d, o = ring_button, disc_button, glyph_only
    arts = [
        word_button("aod_Yes.png", 192, "YES", True),
        word_button("aod_No.png", 192, "NO", False),
        d("auto_complete/auto_complete_active.png", 144, g.bolt, 0.6),
        bubble("auto_complete/auto_complete_info_bubble.png", 336, 168, 0.775),
        counter_disc("auto_complete/auto_complete_smaller_circle_for_numbers.png", 72),
        grid("background/grid.png", 240, 240, 4),
        card_grid("background/small_grid_bordered.png", 240, 247, 6),
        word_button("buttons/NO_button.png", 192, "NO", False),
        word_button("buttons/YES_button.png", 192, "YES", True),
        chevron("buttons/arrow_back_button.png", 48, 95),
        chevron("buttons/arrow_button_long.png", 108, 206),
        best_five("buttons/button_5_best.png", 180),
        r("buttons/button_back.png", 96, g.back_arrow),
        d("buttons/button_classic_mode.png", 276, g.loop_tiles, 0.62),
        star_glow("buttons/button_top5_starglow.png", 180),
        o("buttons/circle_troke.png", 240, lambda cx, cy, s, c: [ring(cx, cy, 0.48 * s, 0.035 * s, c)], 1.0),
        r("buttons/clear_creators_board.png", 108, g.trash),
        d("buttons/creator_button_big.png", 276, g.grid_pencil, 0.6),
        r("buttons/creator_button_small.png", 108, g.pencil),
        r("buttons/creator_change_color.png", 108, g.droplet),
        r("buttons/creator_eraser_button.png", 108, g.eraser),
        o("buttons/creator_icon.png", 96, g.grid_pencil, 1.0, h=92),
        o("buttons/empty_button.png", 144,
          lambda cx, cy, s, c: [ring(cx, cy, 0.5 * s - RING * s / 2 - 1, RING * s, c)], 1.0),
        r("buttons/exit_level_button.png", 108, g.door_exit),
        r("buttons/favorite_on_level_complete.png", 216, g.star_outline, 0.6),
        d("buttons/favorite_on_level_complete_pressed.png", 216, g.star, 0.6),
        d("buttons/favorites.png", 216, g.star, 0.6),
        d("buttons/fb_login_button.png", 192, g.letter_f),
        r("buttons/fb_open_webfbpage.png", 216, g.letter_f),
        d("buttons/fbnolevels_invite_btn.png", 240, g.person_plus, 0.56),
        o("buttons/filled_circle.png", 96, lambda cx, cy, s, c: [circle(cx, cy, 0.5 * s - 1, c)], 1.0),
        d("buttons/friend_levels.png", 216, g.people, 0.6),
        r("buttons/invite_fb_friend.png", 192, g.person_plus),
        o("buttons/leaderboards_button.png", 84, g.leaderboard, 1.0),
        r("buttons/letter_button.png", 216, g.envelope),
        r("buttons/like_on_level_complete.png", 216, g.heart_outline, 0.6),
        d("buttons/like_on_level_complete_presed.png", 216, g.heart, 0.6),
        stacked_cards("buttons/my_levels_icon_new.png", 324),
        o("buttons/new_back_button.png", 108, g.back_arrow, 0.9),
        r("buttons/new_ins.png", 216, g.photo_square),
        r("buttons/new_tw.png", 216, g.bird),
        d("buttons/next_button.png", 144, g.next_arrow),
        r("buttons/pause_button.png", 144, g.pause),
        r("buttons/pencil_icon.png", 216, g.pencil),
        r("buttons/photo button.png", 216, g.camera),
        r("buttons/publish_on_level_saved.png", 216, g.upload),
        d("buttons/random_level_open.png", 180, g.globe, 0.62),
        r("buttons/rate_button.png", 216, g.three_stars, 0.56),
        o("buttons/replay_button.png", 84, g.replay, 1.0),
        o("buttons_sound/button_music_on.png", 84, g.music_only, 1.0),
        o("buttons_sound/button_sfx_on.png", 84, g.effects_only, 1.0),
        o("buttons_sound/button_sounds_all_off.png", 84, g.sound_all_off, 1.0),
        o("buttons_sound/button_sounds_all_on.png", 84, g.sound_all_on, 1.0),
        word_button("dev_promote/devpromote_no.png", 192, "NO", False),
        promote_shape("dev_promote/devpromote_shape.png", 768, 576),
        share_line("dev_promote/devpromote_share.png", 624, 132),
        text_picture("dev_promote/devpromote_title.png", 768, 216, "MAKE YOUR OWN\nPUZZLES", 80),
        word_button("dev_promote/devpromote_yes.png", 192, "YES", True),
        r("favourites/add more slots button.png", 192, g.plus),
        text_picture("favourites/no favourites text.png", 672, 216, "NO FAVORITE\nPUZZLES YET", 76),
        default_photo("fb_user_default_image.png", 156),
        r("fbnametrigger/fb_name_no.png", 240, g.cross),
        text_picture("fbnametrigger/fb_name_trigger_title.png", 816, 240, "YOUR NAME ON\nYOUR PUZZLES", 84),
        r("fbnametrigger/fb_name_yes.png", 240, g.check),
        text_picture("fbnametrigger/fb_show_name_question.png", 384, 96, "SHOW MY NAME", 44),
        r("social_follow/Asset 5.png", 192, g.cross),
        r("social_follow/Asset 6.png", 192, g.check),
        coloured_disc("social_follow/Asset 9.png", 156, g.star, GOLD),
        coloured_disc("social_follow/Asset 10.png", 156, g.bolt, GOLD),
        social_icon("social_follow/Asset 12.png", 312, g.photo_square, "#8c41b4"),
        rays("social_follow/Asset 13.png", 576),
        social_icon("social_follow/Asset 14.png", 312, g.bird, "#3e90f3"),
        social_icon("social_follow/Asset 15.png", 312, g.letter_f, "#3c41c6"),
        coloured_disc("top5gifts/gift_screen_big_auto-c_icon.png", 192, g.bolt, GOLD),
        coloured_disc("top5gifts/gift_screen_big_gift_icon.png", 384, g.gift, GOLD, 0.6),
        gold_star("top5gifts/gift_screen_big_star_icon.png", 384, True),
        d("top5gifts/gift_screen_gift_button.png", 192, g.gift, 0.56),
        d("top5gifts/gift_screen_next_button.png", 192, g.next_arrow),
        o("top5gifts/gift_screen_x_number.png", 96, g.times, 1.0),
        plain("universal/black_box.png", 48, BLACK),
        o("universal/connection_lost_icon.png", 192, g.cloud_off, 1.0),
        o("universal/creator_friend_levels_icon.png", 96, g.people, 1.0),
        o("universal/favorites_title.png", 96, g.star, 1.0),
        social_icon("universal/fb_icon_white.png", 72, g.letter_f, NAVY),
        scroll_line("universal/line_for_scrolltop.png", 888, 12),
        o("universal/lock_icon_white.png", 96, g.lock, 1.0),
        login_panel("universal/please_login_fb_bg.png", 960, 480),
        bubble("universal/send_puzzle_bubble.png", 384, 180, 0.5, "SEND IT\nTO A FRIEND!"),
        bubble("universal/slots_full_bubble.png", 384, 180, 0.5, "FAVORITE\nSLOTS FULL", RED),
        gold_star("universal/star.png", 96, False),
        gold_star("universal/star_bordered.png", 96, True),
        field("universal/tf_email.png", 720, 240, g.envelope),
        field("universal/tf_name.png", 720, 240, g.person),
        plain("universal/white_box.png", 48, WHITE),
        tiles.gridbox_art(),
        tiles.marker_art(),
    ]
    return arts


def creator_frames():
    """Frames of creator_sheets/levelscreator_sheet.png (the level cards)."""
    r, d, o = ring_button, disc_button, glyph_only
    return [
        d("creator_add_level.png", 120, g.plus, 0.56),
        d("creator_delete_button.png", 64, g.cross, 0.6),
        d("creator_like_button.png", 64, g.heart, 0.6),
        o("creator_liked_icon.png", 32, g.heart, 1.0),
        new_badge("creator_new_level.png", 64),
        d("creator_play_level.png", 120, g.play, 0.56),
        o("creator_played_icon.png", 32, g.play, 1.0),
        d("creator_remove_level.png", 64, g.trash, 0.62),
        d("creator_share_small.png", 64, g.share, 0.62),
        word_button("creator_yes.png", 96, "YES", True),
        word_button("cretor_no.png", 96, "NO", False),
    ]


def mini_frames():
    """Frames of shapes_mini_sheet/sheet_shapes.png: the play-style tiles, small."""
    frames = []
    for number in tiles.PICTURES:
        art = tiles.tile_art(number, False, name=f"{number}_1.png")
        frames.append((art, (48, 48)))
    return frames
