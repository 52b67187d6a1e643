# The shapes and levels of res/game.dat; tools/levels/levels.py checks and builds them.
#
# Shapes: rows of cells, 0 empty, any other value a ball (for objects in colour mode 0 or 1 the
# value v gives ball type v - 1). Links (a, b, c) join the balls of cells a and b (row-major cell
# indices); c = None makes a plain link, else cell c is the link's third member.
#
# Levels: colours, goal (0 points, 1 clear types, 2 chains, 3 hold out, 4 points), target in
# balls, chain size and count, time limit in seconds (None = none), drop interval in ms (None =
# 5000), goal pairs (type, count) x 4, pieces (shape, item, weight), extras (shape, count,
# period), objects. Items: 0 plain, 1 bonus, 2 dynamite, 3 bomb, 5 cloner, 7 solid, others plain
# of one colour.
#
# Objects: header (shape, item, colour mode); x (cells or "center"/"right"); y (cells or
# "middle"/"bottom"); path [period ms, x0, y0, x1, y1, ...]; rotation [period ms, degrees...];
# states [s0, ...] (-1 hides the body); generator (0, n) fills the bottom n rows, (1, 0) is a
# hint; inline (columns, rows, cells); mirror 0-3; fixed; offset ms.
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

LEVELS = [
    dict(name="first drops", colours=4, goal=0, target=20,
         pieces=[(DOMINO, PLAIN, 4), (BAR, PLAIN, 3), (SQUARE, PLAIN, 2), (BALL, BOMB, 2)],
         objects=[HINT, dict(generator=(0, 2))]),
    dict(name="chains", colours=4, goal=2, chain_size=5, chain_count=2,
         pieces=[(DOMINO, PLAIN, 3), (BAR, PLAIN, 3), (L_SHAPE, PLAIN, 2), (DOMINO, BONUS, 2),
                 (BALL, DYNAMITE, 1)],
         extras=(BALL, 1, 3),
         objects=[dict(generator=(0, 1)),
                  dict(header=(BALL, SOLID, 1), inline=(3, 1, [1, 1, 1]), mirror=2, x="right", y=6,
                       fixed=True)]),
    dict(name="moving platform", colours=5, goal=1, pairs=[(0, 10), (1, 10), (2, 10), (3, 10)],
         drop=4500,
         pieces=[(SQUARE, PLAIN, 3), (T_SHAPE, PLAIN, 3), (DOMINO, CLONER, 2), (DOMINO, SOLID, 1),
                 (DOMINO, ONE_COLOUR, 1)],
         objects=[HINT,
                  dict(header=(PLATFORM, PLAIN, 1), x=0, y=7, path=[3000, 0, 0, 4, 0, 0, 0]),
                  dict(header=(SQUARE, PLAIN, 3), mirror=1, x="center", y="bottom")]),
    dict(name="hold out", colours=4, goal=3, time_limit=60, drop=3000,
         pieces=[(DOMINO, PLAIN, 3), (BAR, PLAIN, 3), (T_SHAPE, PLAIN, 2)],
         extras=(BALL, 1, 2),
         objects=[dict(generator=(0, 1)),
                  dict(header=(CROSS, PLAIN, 1), x="center", y="middle", rotation=[4000, 0, 360]),
                  dict(header=(BAR, BONUS, 3), x=1, y=2, path=[1000, 0, 0, 0, 0], states=[1, 1, -1],
                       offset=500)]),
    dict(name="against the clock", colours=5, goal=4, target=40, time_limit=120, drop=4000,
         pieces=[(DOMINO, PLAIN, 3), (L_SHAPE, PLAIN, 3), (BALL, BOMB, 3), (BALL, DYNAMITE, 2),
                 (DOMINO, BONUS, 2)],
         objects=[dict(generator=(0, 2)),
                  dict(header=(BALL, BOMB, 1), x=3, y=5, fixed=True),
                  dict(header=(CHEQUER, PLAIN, 0), mirror=3, x=5, y=1)]),
    dict(name="specials", colours=6, goal=0, target=60, drop=3500,
         pieces=[(DOMINO, PLAIN, 3), (BAR, PLAIN, 3), (SQUARE, PLAIN, 2), (L_SHAPE, PLAIN, 2),
                 (T_SHAPE, PLAIN, 2), (S_SHAPE, PLAIN, 2), (SQUARE, BONUS, 1), (DOMINO, CLONER, 1),
                 (BALL, DYNAMITE, 1), (BALL, BOMB, 1)],
         extras=(BAR, 2, 4),
         objects=[dict(generator=(0, 1)),
                  dict(header=(BALL, DYNAMITE, 1), x=0, y=5, fixed=True),
                  dict(header=(DOMINO, CLONER, 1), x=6, y=4, fixed=True),
                  dict(header=(CHEQUER, BONUS, 0), x=3, y=1),
                  dict(header=(BALL, PLAIN, 1), inline=(4, 1, [6, 0, 0, 7]), x=2, y=7, fixed=True),
                  dict(header=(BALL, ONE_COLOUR, 2), x=7, y=8)]),
    dict(name="endless", colours=6, goal=0, target=32767, drop=3000,
         pieces=[(DOMINO, PLAIN, 3), (BAR, PLAIN, 3), (SQUARE, PLAIN, 2), (L_SHAPE, PLAIN, 2),
                 (T_SHAPE, PLAIN, 2), (S_SHAPE, PLAIN, 2), (DOMINO, BONUS, 1), (DOMINO, CLONER, 1),
                 (DOMINO, SOLID, 1), (BALL, DYNAMITE, 1), (BALL, BOMB, 2)]),
]
