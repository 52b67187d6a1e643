# The shapes and levels of res/game.dat; tools/levels/levels.py checks and builds them.
#
# Shapes: rows of cells, 0 empty, any other value a ball (for objects in colour mode 0 or 1 the
# value v gives ball type v - 1). Links (a, b, c) join the balls of cells a and b (row-major cell
# indices); c = None makes a plain link, else cell c is the link's third member.
#
# Levels: colours, goal (0 points, 1 clear types, 2 chains, 3 hold out, 4 points), target in
# balls, chain size and count, time limit in seconds (None = none), drop interval in ms (None =
# 5000: the longest time between two drops while the player acts; hands off a piece drops every
# 2.5 s or sooner, so a longer interval gives a player more time a piece), goal pairs (type, count) x 4, pieces (shape, item, weight), extras (shape, count,
# period), objects. Items: 0 plain, 1 bonus, 2 dynamite, 3 bomb, 5 cloner, 7 solid, others plain
# of one colour.
#
# Objects: header (shape, item, colour mode); x (cells or "center"/"right"); y (cells or
# "middle"/"bottom"); path [period ms, x0, y0, x1, y1, ...]; rotation [period ms, degrees...];
# states [s0, ...] (-1 hides the body); generator (0, n) fills the bottom n rows, (1, 0) is a
# hint; inline (columns, rows, cells); mirror 0-3; fixed; offset ms. A hint's states pick its
# picture: 0-3 the hand's frames, shown in the second mode (the pointer's); KEY and on the key
# caps (left, right, Enter, down, each up then pressed), shown in the first mode (the keys').
#
# Record order: records 0-2 are levels 1-3 of the first mode, records 3 onwards levels 1 onwards
# of the second mode and levels 4 onwards of the first; the last record is endless.

SQUARE_LINKS = [(0, 1, None), (2, 3, None), (0, 2, None), (1, 3, None), (0, 3, None), (1, 2, None)]

SHAPES = [
    dict(name="ball", cells=["1"]),
    dict(name="domino", cells=["1 1"], links=[(0, 1, None)]),
    dict(name="bar", cells=["1 1 1"], links=[(0, 1, None), (1, 2, None), (0, 2, 1)]),
    dict(name="square", cells=["1 1", "1 1"], links=SQUARE_LINKS),
    dict(name="L", cells=["1 0", "1 0", "1 1"],
         links=[(0, 2, None), (2, 4, None), (4, 5, None), (0, 4, 2), (2, 5, None)]),
    dict(name="T", cells=["1 1 1", "0 1 0"],
         links=[(0, 1, None), (1, 2, None), (1, 4, None), (0, 2, 1), (0, 4, None), (2, 4, None)]),
    dict(name="S", cells=["0 1 1", "1 1 0"],
         links=[(1, 2, None), (3, 4, None), (1, 4, None), (2, 4, None), (1, 3, None)]),
    # The cross of objects: its centre and arms take types 5 and 6 in colour mode 1.
    dict(name="cross", cells=["0 7 0", "7 6 7", "0 7 0"],
         links=[(1, 4, None), (3, 4, None), (4, 5, None), (4, 7, None), (1, 3, None), (1, 5, None),
                (3, 7, None), (5, 7, None)]),
    # The platform of objects: types 5 and 6 alternate in colour mode 1.
    dict(name="platform", cells=["6 7 6 7"],
         links=[(0, 1, None), (1, 2, None), (2, 3, None), (0, 2, 1), (1, 3, 2)]),
    dict(name="chequer", cells=["1 2", "2 1"], links=SQUARE_LINKS),
]

# Shape indices.
BALL, DOMINO, BAR, SQUARE, L_SHAPE, T_SHAPE, S_SHAPE, CROSS, PLATFORM, CHEQUER = range(10)
# Items.
PLAIN, BONUS, DYNAMITE, BOMB, ONE_COLOUR, CLONER, SOLID = 0, 1, 2, 3, 4, 5, 7

HINT = dict(generator=(1, 0), x=3, y=6, path=[2000, 0, 0, 2, 0], states=[0, 0, 1, 1])
KEY = 16
LEFT_KEY, RIGHT_KEY, ENTER_KEY, DOWN_KEY = KEY, KEY + 2, KEY + 4, KEY + 6
PRESSED = 1


def key_hint(x, key, pressed_first=True):
    """A key cap at (x, 1) pressed for one second of every two, or for the other second."""
    up, down = key, key + PRESSED
    return dict(generator=(1, 0), x=x, y=1, path=[2000, 0, 0, 0, 0],
                states=[down, up] if pressed_first else [up, down])


# Left and right pressed in turn on either side of the drop point.
STEER_KEYS = [key_hint(1, LEFT_KEY), key_hint(6, RIGHT_KEY, pressed_first=False)]


def filled(rows):
    """The bottom rows of the field filled with balls."""
    return dict(generator=(0, rows))


def stones(x, y, columns, rows=1):
    """A fixed body of stones; inline cells have no links, so it is fixed."""
    return dict(header=(BALL, SOLID, 1), inline=(columns, rows, [1] * (columns * rows)), x=x, y=y, fixed=True)


# In the first levels of each mode a stone sits under the drop point seven rows down: single balls
# left alone stack on it and reach the top line at the ninth drop, 16 s in, which leaves the time
# to read a new field. Steered aside, they fall past it.
DEEP_STONE = stones("center", 7, 2)
# From the seventh level on the stone sits four rows down: left alone the balls reach the top line
# at the sixth drop, 10 s in.
LOW_STONE = stones("center", 4, 2)
CRUSHER = dict(header=(DOMINO, SOLID, 1), inline=(2, 1, [1, 1]), x=0, y=9, path=[6000, 0, 0, 6, 0, 0, 0])
# A bar of three stones right of the drop column, turning once in 16 s about its middle: it knocks
# aside the balls steered onto it, slowly enough to be timed. Six rows down: five rows down, two
# pieces pushed onto it while it stood upright could rest above the top line 4 s into the level.
TURNSTILE = dict(header=(BALL, SOLID, 1), inline=(3, 1, [1, 1, 1]), x=5, y=6, rotation=[16000, 0, 360])
# Extra balls: one in each side lane with every second piece, or one in a lane, the two lanes in
# turn, with every piece, every second or every third. They give a player more to pop and fill the
# field of one who does not look.
EXTRAS_EVERY_SECOND = (BALL, 2, 2)
EXTRA_EVERY_PIECE = (BALL, 1, 1)
EXTRA_EVERY_SECOND = (BALL, 1, 2)
EXTRA_EVERY_THIRD = (BALL, 1, 3)

ALL = [(DOMINO, PLAIN, 3), (BAR, PLAIN, 3), (SQUARE, PLAIN, 2), (L_SHAPE, PLAIN, 2), (T_SHAPE, PLAIN, 2),
       (S_SHAPE, PLAIN, 2)]

LEVELS = [
    # Steering alone, with the keys that do it: single balls, a low stone under the drop point
    # that they pile on when left alone (the pile reaches the top after nine of them), the
    # bottom row to steer them onto. A piece comes every 5 s while the player steers.
    dict(name="first drops", colours=5, goal=0, target=18, drop=5000,
         pieces=[(BALL, PLAIN, 1)],
         objects=STEER_KEYS + [filled(1), stones("center", 8, 2)]),
    # Holding out for a minute: single balls, two filled rows and the deep stone. Left alone, the
    # balls stack on the stone and reach the top line at the ninth drop, 20 s in; steered aside and
    # into their colours, they pop and the pile stays low. A piece comes every 5 s while the player
    # steers.
    dict(name="holding out", colours=7, goal=3, time_limit=60, drop=5000,
         pieces=[(BALL, PLAIN, 1)],
         objects=[filled(2), DEEP_STONE]),
    # The stone under the drop point, and the down key that pushes a ball past it sooner. An extra
    # ball falls in a side lane with every second piece.
    dict(name="the stone", colours=8, goal=0, target=48, drop=2000,
         pieces=[(BALL, PLAIN, 1)], extras=EXTRA_EVERY_SECOND,
         objects=[filled(3), DEEP_STONE, key_hint(6, DOWN_KEY)]),
    # The second mode starts here: the hand shows the drag. An extra ball falls in a side lane with
    # every piece, to be joined by the balls of its colour. A floor of stones five rows high: a piece
    # comes every 2.2 s at the latest, so that single balls left alone reach the top line at the
    # eighth drop, 15.4 s in. With an extra ball in each lane, or on a lower floor, balls dropped
    # anywhere met each other often enough to pass the level in two runs of three.
    dict(name="dragging", colours=8, goal=0, target=34, drop=2200,
         pieces=[(BALL, PLAIN, 1)], extras=EXTRA_EVERY_PIECE,
         objects=[dict(HINT, x=3, y=2), stones(0, 6, 8, 5)]),
    # Chains: balls that pop within a moment of each other make one chain, and a ball laid so
    # that its pop lets others fall into their colour makes a long one. Three chains of six: four
    # of four came as often to random input and later to a player who looks (2 % of the best
    # players' runs lost past 100 s). An extra ball falls in each side lane with every second
    # piece: one at a time with every piece, the last chain came late.
    dict(name="chains", colours=8, goal=2, chain_size=6, chain_count=3, drop=2000,
         pieces=[(BALL, PLAIN, 1)], extras=EXTRAS_EVERY_SECOND,
         objects=[filled(3), DEEP_STONE]),
    # Bonus balls: one piece in four is a bonus ball, which matches only bonus balls of its own
    # kind and is worth five times a plain one; the points come quickest to a player who gathers them.
    # An extra ball falls in a side lane with every third piece.
    dict(name="bonus balls", colours=8, goal=0, target=46, drop=2000,
         pieces=[(BALL, PLAIN, 3), (BALL, BONUS, 1)], extras=EXTRA_EVERY_THIRD,
         objects=[filled(3), DEEP_STONE]),
    # Three balls of each of four colours out of eight, with cloner balls among the pieces, on three
    # filled rows: over one, a pile that grew slowly let random input clear them in a third of its
    # runs, more often than it makes the points of the level before.
    dict(name="every colour", colours=8, goal=1, pairs=[(0, 3), (1, 3), (2, 3), (3, 3)], drop=2000,
         pieces=[(BALL, PLAIN, 7), (BALL, CLONER, 1)],
         objects=[filled(3), LOW_STONE]),
    # A fixed bomb beside the right lane, with a stone above it and one at its upper left keeping
    # off the balls that bounce or roll from the stone in the middle, so that a piece reaches it
    # from the left or from below. Bomb and dynamite pieces come often enough to be learnt; blasts
    # left alone do not make the points. An extra ball falls in a side lane with every third piece.
    # The dominoes are the first pieces of two balls in the first mode, so the Enter key cap shows
    # the turn. One piece in fourteen is a bonus ball, which pays a player who keeps it for its kind
    # and clutters the pile of one who does not. Without it, for 850 points, the pointer player
    # took a median of 102 s and a pile left alone made the points in one run in a thousand; at 680
    # points random input passes in one run in five, a little more often than the hold-out after it.
    dict(name="bombs", colours=8, goal=4, target=68, drop=2000,
         pieces=[(BALL, PLAIN, 7), (DOMINO, PLAIN, 2), (BALL, BOMB, 2), (BALL, DYNAMITE, 2), (BALL, BONUS, 1)],
         extras=EXTRA_EVERY_THIRD,
         objects=[key_hint(3, ENTER_KEY), filled(2), LOW_STONE, dict(header=(BALL, BOMB, 1), x=6, y=7, fixed=True),
                  stones(6, 5, 1), stones(5, 6, 1)]),
    # Holding out for two minutes, on three filled rows, with bonus dominoes among the balls and an
    # extra ball in a side lane with every third piece.
    dict(name="hold on", colours=8, goal=3, time_limit=120, drop=2000,
         pieces=[(BALL, PLAIN, 7), (DOMINO, PLAIN, 1), (DOMINO, BONUS, 1)], extras=EXTRA_EVERY_THIRD,
         objects=[filled(3), LOW_STONE]),
    # S pieces, bombs and dynamite, and bonus balls; a block of two colours lies on the left. Bonus
    # dominoes, two bonus balls in a piece, met each other in a pile left alone often enough to
    # complete the level (4 runs in 3000).
    dict(name="s pieces", colours=8, goal=0, target=83, drop=2000,
         pieces=[(BALL, PLAIN, 6), (DOMINO, PLAIN, 2), (S_SHAPE, PLAIN, 1), (BALL, BOMB, 2), (BALL, DYNAMITE, 1),
                 (BALL, BONUS, 3)],
         objects=[filled(1), LOW_STONE, dict(header=(CHEQUER, PLAIN, 0), mirror=1, x=0, y=8)]),
    # Fixed dynamite on the left wall and a fixed cloner ball on the right wall, both held in the
    # air five rows up, out of the way of the balls rolling off the stone, so they wait for a
    # piece steered to them; a bonus block lies in the left corner, where a bonus piece has to be
    # steered (in the middle, the pieces of a pile left alone fell on it and popped it). Bonus
    # balls come one at a time: bonus dominoes completed the level left alone in 7 runs of 3000.
    dict(name="specials", colours=8, goal=0, target=100, drop=2000,
         pieces=[(BALL, PLAIN, 5), (DOMINO, PLAIN, 2), (BALL, BONUS, 3), (DOMINO, CLONER, 1), (BALL, DYNAMITE, 1),
                 (BALL, BOMB, 1)],
         objects=[filled(1), LOW_STONE, dict(header=(BALL, DYNAMITE, 1), x=0, y=5, fixed=True),
                  dict(header=(BALL, CLONER, 1), x=7, y=5, fixed=True),
                  dict(header=(CHEQUER, BONUS, 0), mirror=2, x=0, y=8)]),
    # The longest hold-out, on three filled rows, with T pieces, a bomb and dynamite. One piece in
    # twelve is a bonus ball, which clutters a pile that nobody sorts: without it, random input
    # lasted the 150 s in one run in eleven; with a third domino instead, one in fourteen, and a
    # pile left alone one in 1300. It costs the best players too: the pointer player lasts in four
    # runs of five, the keys player in nine of ten.
    dict(name="last stand", colours=8, goal=3, time_limit=150, drop=2000,
         pieces=[(BALL, PLAIN, 6), (DOMINO, PLAIN, 2), (T_SHAPE, PLAIN, 1), (BALL, BOMB, 1), (BALL, DYNAMITE, 1),
                 (BALL, BONUS, 1)],
         objects=[filled(3), LOW_STONE]),
    # The endless level: its 50000 points, and what a run brings to it, fit the score's five digits.
    # A stone slides to and fro along the bottom and crushes the balls in its way; a bar turns on
    # the right.
    dict(name="endless", colours=8, goal=0, target=5000, drop=2000,
         pieces=ALL + [(DOMINO, BONUS, 1), (DOMINO, CLONER, 1), (DOMINO, SOLID, 1), (BALL, DYNAMITE, 1),
                       (BALL, BOMB, 2)],
         objects=[filled(1), CRUSHER, TURNSTILE]),
]
