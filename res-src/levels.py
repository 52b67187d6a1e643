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
FILL_ROW = dict(generator=(0, 1))
FILL_ROWS = dict(generator=(0, 2))


def stones(x, y, columns, rows=1):
    """A fixed body of stones; inline cells have no links, so it is fixed."""
    return dict(header=(BALL, SOLID, 1), inline=(columns, rows, [1] * (columns * rows)), x=x, y=y, fixed=True)


# From the third level on a stone sits under the drop point, three rows down: pieces left alone
# pile up on it and reach the top line within a few drops. Steered aside, the pieces fall past it.
STONE = stones("center", 3, 2)
# The lower stone of the levels that ask for longer play.
LOW_STONE = stones("center", 4, 2)
WINDMILL = dict(header=(CROSS, SOLID, 1), inline=(3, 3, [0, 1, 0, 1, 1, 1, 0, 1, 0]), x="center", y=5,
                rotation=[20000, 0, 90, 0])
CRUSHER = dict(header=(DOMINO, SOLID, 1), inline=(2, 1, [1, 1]), x=0, y=9, path=[6000, 0, 0, 6, 0, 0, 0])

EASY = [(DOMINO, PLAIN, 4), (BAR, PLAIN, 3), (SQUARE, PLAIN, 2)]
ALL = [(DOMINO, PLAIN, 3), (BAR, PLAIN, 3), (SQUARE, PLAIN, 2), (L_SHAPE, PLAIN, 2), (T_SHAPE, PLAIN, 2),
       (S_SHAPE, PLAIN, 2)]

LEVELS = [
    # Steering alone, with the keys that do it: single balls, a low stone under the drop point
    # that they pile on when left alone (the pile reaches the top after about nine of them), the
    # bottom row to steer them onto. A piece comes every 5 s while the player steers.
    dict(name="first drops", colours=5, goal=0, target=20, drop=5000,
         pieces=[(BALL, PLAIN, 1)],
         objects=STEER_KEYS + [FILL_ROW, stones("center", 8, 2)]),
    # Turning, with the Enter key: bars of three and dominoes, and a stone ledge across the field
    # with one gap under the drop point, which a piece passes only when it is turned upright. Left
    # alone, the pieces pile up on the ledge and reach the top line in about 50 s; steered and
    # turned, they fall through onto the two bottom rows, where six colours meet often enough for
    # the pile to stay low. The points are those of some seventy pieces: a pile left alone, kept
    # low by its pops now and then, gets that far about one run in three hundred. A player has
    # 8 s a piece.
    dict(name="turning", colours=6, goal=0, target=180, drop=8000,
         pieces=[(BAR, PLAIN, 2), (DOMINO, PLAIN, 1)],
         objects=[key_hint(3, ENTER_KEY), FILL_ROWS, stones(0, 5, 4), stones(5, 5, 3)]),
    # The stone again, higher than in the first level, and the down key that pushes a group past
    # it sooner.
    dict(name="the stone", colours=6, goal=0, target=210, drop=2000,
         pieces=EASY,
         objects=[FILL_ROW, LOW_STONE, key_hint(6, DOWN_KEY)]),
    # The second mode starts here: the hand shows the drag. Holding out long with light pieces, a
    # piece every 2 s: steered, dominoes and bars keep a pile low for the whole time; left alone,
    # the pile on the stone outlasts 145 s about one run in a hundred and fifty.
    dict(name="hold out", colours=7, goal=3, time_limit=145, drop=2000,
         pieces=[(DOMINO, PLAIN, 1), (BAR, PLAIN, 1)],
         objects=[FILL_ROW, LOW_STONE, dict(HINT, x=3, y=2)]),
    # A stone windmill below the stone in the middle swings a quarter turn in 10 s and back, and
    # knocks the balls that roll off the stone to one side, then to the other. Its arms crush a
    # ball that the pile presses on them, so a faster turn, or the windmill where the pile reaches
    # it sooner, keeps a pile left alone low for the whole level; this one does not. A full turn
    # one way scattered a steered pile as much as one left alone. A piece every 2.5 s gives the
    # player time to bring it past the arms; the pile left alone gets no more pieces in the
    # longer time than before. Flat pieces only: two squares on the stone would reach the top
    # line at the third drop.
    dict(name="windmill", colours=8, goal=3, time_limit=135, drop=2500,
         pieces=[(DOMINO, PLAIN, 4), (BAR, PLAIN, 3)],
         objects=[FILL_ROW, STONE, WINDMILL]),
    # A fixed bomb on the right wall waits for a piece, a stone above it and one at its upper left
    # keeping off the balls that bounce or roll from the stone in the middle, so that a piece
    # reaches it from the left or from below; a block of two colours falls on the left. Mostly
    # dominoes, which fit beside the stones. Bomb and dynamite pieces come often enough to be
    # learnt, not so often that the pile left alone keeps being blown away and the points come
    # without play.
    dict(name="bombs", colours=7, goal=4, target=125, drop=2000,
         pieces=[(DOMINO, PLAIN, 4), (BAR, PLAIN, 2), (SQUARE, PLAIN, 1), (BALL, BOMB, 2), (BALL, DYNAMITE, 2)],
         objects=[FILL_ROWS, LOW_STONE, dict(header=(BALL, BOMB, 1), x=7, y=7, fixed=True), stones(7, 5, 1),
                  dict(header=(CHEQUER, PLAIN, 0), mirror=3, x=0, y=5), stones(6, 6, 1)]),
    # Seven balls of each of four colours out of seven; cloners link only with cloners.
    dict(name="every colour", colours=7, goal=1, pairs=[(0, 7), (1, 7), (2, 7), (3, 7)], drop=2000,
         pieces=[(SQUARE, PLAIN, 3), (DOMINO, PLAIN, 3), (BAR, PLAIN, 2), (DOMINO, CLONER, 2),
                 (DOMINO, ONE_COLOUR, 1)],
         objects=[FILL_ROW]),
    # A block of two colours lies on the left. S pieces, two rows high: an upright L on a bar and a
    # square left alone on the stone reached the top line at the third drop.
    dict(name="seven colours", colours=7, goal=0, target=115, drop=2000,
         pieces=EASY + [(S_SHAPE, PLAIN, 1), (BALL, BOMB, 2), (BALL, DYNAMITE, 1)],
         objects=[FILL_ROW, LOW_STONE, dict(header=(CHEQUER, PLAIN, 0), mirror=1, x=0, y=8)]),
    # Holding out longer, on the low stone, with flat pieces: a pile left alone, whose six colours
    # pop often, stays low for a long time now and then, but not for the whole level; a steered
    # one, kept low, seldom fails.
    dict(name="hold on", colours=6, goal=3, time_limit=150, drop=2000,
         pieces=[(DOMINO, PLAIN, 4), (BAR, PLAIN, 3), (DOMINO, BONUS, 1)],
         objects=[FILL_ROW, LOW_STONE]),
    # Single extra balls fall in the side lanes after every fourth piece; the T pieces, which pile
    # up untidily when left alone, keep the extras' points from adding up without play. Extras
    # after every third piece filled the steered pile's sides sooner than the one left alone.
    dict(name="extra balls", colours=8, goal=0, target=110, drop=2000,
         pieces=EASY + [(T_SHAPE, PLAIN, 2), (BALL, BOMB, 2)],
         extras=(BALL, 1, 4),
         objects=[FILL_ROW]),
    # Fixed dynamite on the left wall and a fixed pair of cloners on the right, both held in the
    # air five rows up, clear of the balls rolling off the pile and of the row a dynamite piece
    # blows up on the filled row, so they wait for a piece steered to them; a bonus block falls in
    # the middle.
    dict(name="specials", colours=8, goal=0, target=115, drop=2000,
         pieces=EASY + [(DOMINO, BONUS, 1), (DOMINO, CLONER, 1), (BALL, DYNAMITE, 1), (BALL, BOMB, 1)],
         objects=[FILL_ROW, dict(header=(BALL, DYNAMITE, 1), x=0, y=5, fixed=True),
                  dict(header=(DOMINO, CLONER, 1), x=6, y=5, fixed=True),
                  dict(header=(CHEQUER, BONUS, 0), mirror=2, x=3, y=5)]),
    dict(name="last stand", colours=8, goal=3, time_limit=120, drop=2000,
         pieces=EASY + [(T_SHAPE, PLAIN, 1), (BALL, BOMB, 3), (BALL, DYNAMITE, 1)],
         extras=(BALL, 1, 6),
         objects=[FILL_ROW]),
    # The endless level: its 50000 points, and what a run brings to it, fit the score's five digits.
    # A stone slides to and fro along the bottom and crushes the balls in its way.
    dict(name="endless", colours=8, goal=0, target=5000, drop=2000,
         pieces=ALL + [(DOMINO, BONUS, 1), (DOMINO, CLONER, 1), (DOMINO, SOLID, 1), (BALL, DYNAMITE, 1),
                       (BALL, BOMB, 2)],
         objects=[FILL_ROW, CRUSHER]),
]
