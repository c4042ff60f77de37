# Where things stand in every room picture, in picture pixels (720 x 720): the drawings are
# placed from these boxes and the hotspots are laid over the same boxes, so they cannot drift.
"""Boxes are (x, y, w, h) in picture coordinates; the canvas rect of a hotspot is the box
moved down by the room area's top (120). `HOTSPOTS` maps each room scene object to its box;
tools/art/layout.py writes them into assets/scene.json."""

ROOM_TOP = 120

# --- wall 1: window door and desk ---------------------------------------------------------
W1_DOOR = (112, 72, 216, 488)  # the glass door's leaf
W1_PLATE = (292, 322)  # the knob place on it
W1_DESK = (400, 392, 250, 168)
MADO_SUN = (250, 180)
MADO_PLATE = (600, 390)
TUKUE_BOOK = (236, 246, 270, 290)

# --- wall 2: shelf ------------------------------------------------------------------------
W2_SHELF = (160, 150, 400, 410)
W2_SHELF_CUPBOARD = 420  # where the closed cupboard under the compartments begins
TANA_PHONE = (70, 150, 260, 150)
TANA_BOX = (400, 170, 240, 130)
TANA_TV = (230, 370, 260, 200)
TELL_BUTTON = (430, 420, 200, 110)
HAKO_BOX = (110, 250, 500, 360)
HAKO_PANEL = (220, 390, 280, 140)
PASS_CELL = 120  # the box panel's cells: 2 rows of 4
PASS_X = (75, 225, 375, 525)
PASS_Y = (160, 380)

# --- wall 3: entrance door, bed, decoration, clock, fridge ----------------------------------
W3_DOOR = (80, 110, 150, 450)
W3_BED = (250, 330, 220, 230)
W3_DECO = (265, 122, 190, 128)
W3_CLOCK = (570, 180, 46)  # centre and radius
W3_FRIDGE = (500, 290, 140, 270)
H3_DOOR = (40, 40, 230, 680)
H3_BED = (300, 330, 420, 390)
H3_DECO = (345, 14, 330, 176)  # above the headboard, as on the wall
TOBIRA3_DOOR = (150, 30, 420, 690)
TOBIRA3_HOLE = (500, 390)
NOBU_HOLE = (360, 360)
SITA_GAP = (40, 520, 640, 150)
COIN_AT = (372, 430)
REI_BODY = (200, 40, 290, 680)
REI_UPPER = (212, 58, 266, 212)  # freezer door / its inside
REI_LOWER = (212, 288, 266, 400)
REI_UPPER_OPEN = (492, 58, 120, 212)  # the opened doors swing out to the right
REI_LOWER_OPEN = (492, 288, 120, 400)

# --- wall 4: bathroom door, mirror, bike -------------------------------------------------
W4_DOOR = (100, 90, 220, 470)
W4_MIRROR = (420, 110, 180, 210)
W4_BIKE = (400, 360, 240, 200)
TOBIRA4_DOOR = (140, 30, 440, 690)
TOBIRA4_LOCK = (505, 380)
PASS4_X = (110, 240, 370, 500)
PASS4_WIN = (110, 190, 110, 150)  # x of the first, y, w, h
PASS4_BTN = (380, 100)  # y, h
MIGI_MIRROR = (80, 40, 320, 400)
MIGI_BIKE = (420, 390, 290, 310)
MIGI_PERFUME = (110, 400, 60, 72)

# --- bathroom -----------------------------------------------------------------------------
B_CABINET = (40, 110, 190, 300)
B_TOILET = (260, 250, 160, 310)  # tank top-left to bowl bottom
B_TUB = (440, 430, 270, 200)
B_WINDOW = (470, 80, 220, 250)
B_TAP = (575, 395)
TANA5_CAB = (130, 70, 460, 580)
TANA5_SAFE = (60, 330, 240, 270)
TANA5_BOARDS = (320, 300, 350, 300)  # x, y of the upper board, width, gap to the lower
SAFE_BODY = (110, 60, 500, 600)
SAFE_DOOR = (150, 100, 420, 520)
DIAL = (360, 300, 170)  # centre and radius of the dial face
DIAL_BTN_L = (70, 530, 230, 140)
DIAL_BTN_R = (420, 530, 230, 140)
DIAL_LEVER = (600, 70, 100, 300)
TOILET_TANK = (160, 70, 400, 230)
METER_X = (60, 190, 320, 450, 580)  # left edges of the five meters, 80 wide
METER_TOP, METER_STEP = 150, 76  # value 5's mark at the top, each step down
METER_BTN = (520, 110)  # y, h of the meter buttons
HURO_TUB = (40, 380, 640, 300)
HURO_TAP = (520, 250)

# --- rooftop ------------------------------------------------------------------------------
R_SOTO_BOX = (90, 400, 220, 170)
R_SOTO_PATH = (420, 120, 260, 460)
R_BOXS_LID = (120, 170, 480, 200)
R_OKU_GATE = (250, 150, 230, 400)
R_SAKU_LOCK = (360, 360)
R_LADDER = (250, 60, 220, 600)
R_UE_LEFT = (44, 250, 320, 264)  # the pool side and the far side zoomed out (rooms_roof)
R_UE_RIGHT = (450, 250, 230, 210)
R_PPP_POOL = (30, 430, 470, 250)
R_PPP_BOX = (530, 420, 160, 150)
R_PPP_BIRD = (520, 170)
R_HAKO_BOX = (70, 170, 580, 470)
R_HAKO_L = (110, 300, 230, 230)
R_HAKO_R = (380, 300, 230, 230)
R_UEOKU_SCOPE = (90, 160, 250, 480)
R_UEOKU_CASE = (420, 250, 230, 380)
R_SOU_EYES = (170, 120, 380, 190)
R_SOU_SLOT = (280, 400, 160, 170)
R_SHIP = (360, 400)  # the ship's waterline centre through the binoculars
R_SOUK_SLOT = (360, 330)
R_LBOX_CASE = (190, 110, 340, 470)
R_LBOX_HOLE = (360, 464)  # on the case's stand, 0.55 of its height from the top
FENCE_X = (110, 300, 490)  # windows of the fence lock, 120 wide
FENCE_ROWS = (160, 430)  # window tops of the upper and lower rows
FENCE_WIN, FENCE_BTN = (120, 110), 76  # window w, h; button h (below each window)
PAIR_X = (58, 268, 478)  # rooftop box lock: each pair's left window
PAIR_DX = 96  # the pair's second window lies this far right
PAIR_WIN = (230, 88, 120)  # y, w, h of a window
PAIR_BTN = (420, 90)  # y, h
LID_X = PAIR_X
LID_WIN = (300, 88, 110)
LID_BTN = (440, 90)


def canvas(box):
    x, y, w, h = box
    return [x, y + ROOM_TOP, w, h]


HOTSPOTS = {
    # wall views
    "tobira1": (W1_DOOR[0] - 10, W1_DOOR[1] - 10, W1_DOOR[2] + 20, W1_DOOR[3] + 10),
    "tukue1": (W1_DESK[0] - 6, W1_DESK[1] - 90, W1_DESK[2], W1_DESK[3] + 90),
    # The shelf's open compartments; its closed cupboard below is a prop of its own.
    "tana2": (
        W2_SHELF[0] - 10,
        W2_SHELF[1] - 10,
        W2_SHELF[2] + 20,
        W2_SHELF_CUPBOARD - W2_SHELF[1] + 10,
    ),
    "hidari3": (70, 270, 410, 290),
    "e3": (W3_DECO[0] - 10, W3_DECO[1] - 12, W3_DECO[2] + 20, W3_DECO[3] + 24),
    "tokei3": (W3_CLOCK[0] - 60, W3_CLOCK[1] - 60, 120, 110),
    "rei3": (W3_FRIDGE[0] - 5, W3_FRIDGE[1] - 10, W3_FRIDGE[2] + 10, W3_FRIDGE[3] + 10),
    "tobira4": (W4_DOOR[0] - 15, W4_DOOR[1] - 15, W4_DOOR[2] + 30, W4_DOOR[3] + 15),
    "migi4": (372, 90, 276, 470),
    # wall 1 close-ups
    "sun1": (MADO_SUN[0] - 90, MADO_SUN[1] - 90, 180, 180),
    "nobu1": (MADO_PLATE[0] - 55, MADO_PLATE[1] - 75, 110, 150),
    "tBOOK1": (TUKUE_BOOK[0] - 16, TUKUE_BOOK[1] - 16, TUKUE_BOOK[2] + 32, TUKUE_BOOK[3] + 32),
    "tBOOKzen": (0, 0, 720, 720),
    # wall 2 close-ups
    "tell2": (TANA_PHONE[0] - 10, TANA_PHONE[1] - 30, TANA_PHONE[2] + 20, TANA_PHONE[3] + 40),
    "hako2": (TANA_BOX[0] - 10, TANA_BOX[1] - 40, TANA_BOX[2] + 20, TANA_BOX[3] + 50),
    "CMtana2": (TANA_TV[0] - 10, TANA_TV[1] - 10, TANA_TV[2] + 20, TANA_TV[3] + 20),
    "call2": TELL_BUTTON,
    "pass2": (HAKO_PANEL[0] - 10, HAKO_PANEL[1] - 10, HAKO_PANEL[2] + 20, HAKO_PANEL[3] + 20),
    "hakoAKE2": (HAKO_BOX[0], HAKO_BOX[1] - 90, HAKO_BOX[2], HAKO_BOX[3] + 90),
    # wall 3 close-ups
    "tobira3": (H3_DOOR[0] - 10, H3_DOOR[1] - 10, H3_DOOR[2] + 20, H3_DOOR[3]),
    "bed3": (H3_BED[0], H3_BED[1] - 30, H3_BED[2], H3_BED[3] + 20),
    "eH3": (H3_DECO[0] - 10, H3_DECO[1] - 10, H3_DECO[2] + 20, H3_DECO[3] + 20),
    "nobu3": (TOBIRA3_HOLE[0] - 70, TOBIRA3_HOLE[1] - 70, 140, 140),
    "nobuSET": (NOBU_HOLE[0] - 140, NOBU_HOLE[1] - 140, 280, 280),
    "sita3": SITA_GAP,
    "coinHE3": (COIN_AT[0] - 100, COIN_AT[1] - 90, 200, 170),
    "reiUa": REI_UPPER,
    "reiSa": REI_LOWER,
    "reiUs": REI_UPPER_OPEN,
    "reiSs": REI_LOWER_OPEN,
    "reiX6": REI_UPPER,
    # wall 4 close-ups
    "nobu4": (TOBIRA4_LOCK[0] - 80, TOBIRA4_LOCK[1] - 120, 160, 240),
    # Down to the perfume bottle standing in front of the frame, a prop of its own.
    "mira4": (MIGI_MIRROR[0] - 10, MIGI_MIRROR[1] - 10, MIGI_MIRROR[2] + 20, MIGI_PERFUME[1] - 30),
    "bike4": MIGI_BIKE,
}

for _k in range(8):
    HOTSPOTS[f"P2bo{_k + 1}"] = (PASS_X[_k % 4], PASS_Y[_k // 4], PASS_CELL, PASS_CELL)
for _k in range(4):
    HOTSPOTS[f"P4bo{_k + 1}"] = (PASS4_X[_k], PASS4_BTN[0], PASS4_WIN[2], PASS4_BTN[1])

HOTSPOTS.update(
    {
        # bathroom
        "tana5": (B_CABINET[0] - 10, B_CABINET[1] - 10, B_CABINET[2] + 20, B_CABINET[3] + 20),
        "oku5": (B_TOILET[0] - 10, B_TOILET[1] - 10, B_TOILET[2] + 20, B_TOILET[3] + 20),
        "huro5": (B_TUB[0] - 10, B_TUB[1] - 60, B_TUB[2] + 10, B_TUB[3] + 70),
        "tanaT5": TANA5_CAB,
        "kinko5": (TANA5_SAFE[0] - 10, TANA5_SAFE[1] - 10, TANA5_SAFE[2] + 20, TANA5_SAFE[3] + 20),
        "kinkoT5": SAFE_DOOR,
        "KboL": DIAL_BTN_L,
        "KboR": DIAL_BTN_R,
        "KboRESET": DIAL_LEVER,
        "toileH5": (
            TOILET_TANK[0] - 10,
            TOILET_TANK[1] - 10,
            TOILET_TANK[2] + 20,
            TOILET_TANK[3] + 20,
        ),
        "yokusou5": HURO_TUB,
        "jyagu5": (HURO_TAP[0] - 90, HURO_TAP[1] - 90, 180, 170),
        # rooftop
        "boxS6": (R_SOTO_BOX[0] - 10, R_SOTO_BOX[1] - 60, R_SOTO_BOX[2] + 20, R_SOTO_BOX[3] + 70),
        "Soku6": R_SOTO_PATH,
        "huta6": (R_BOXS_LID[0] - 10, R_BOXS_LID[1] - 30, R_BOXS_LID[2] + 20, R_BOXS_LID[3] + 40),
        "Sokuoku6": R_OKU_GATE,
        "sakuP6": (R_SAKU_LOCK[0] - 90, R_SAKU_LOCK[1] - 100, 180, 200),
        # The whole ladder climbs, top to foot.
        "hasigo6": (R_LADDER[0] - 20, R_LADDER[1] - 10, R_LADDER[2] + 40, R_LADDER[3] + 10),
        "hasiUE6": (R_LADDER[0] - 20, 0, R_LADDER[2] + 40, R_LADDER[1] + R_LADDER[3] + 10),
        "ueL6": R_UE_LEFT,
        "ueR6": R_UE_RIGHT,
        "pool6": R_PPP_POOL,
        "hako6": (R_PPP_BOX[0] - 10, R_PPP_BOX[1] - 40, R_PPP_BOX[2] + 20, R_PPP_BOX[3] + 50),
        "tori6": (R_PPP_BIRD[0] - 90, R_PPP_BIRD[1] - 100, 180, 190),
        "hakoL6": R_HAKO_L,
        "hakoR6": R_HAKO_R,
        "hako6ZEN": R_HAKO_BOX,
        "sou6": R_UEOKU_SCOPE,
        "Lbox6": R_UEOKU_CASE,
        "souU6": R_SOU_EYES,
        "souS6": R_SOU_SLOT,
        "ship6": (R_SHIP[0] - 150, R_SHIP[1] - 170, 300, 200),
        "souK6": (R_SOUK_SLOT[0] - 120, R_SOUK_SLOT[1] - 130, 240, 260),
        "LHbo6": (R_LBOX_HOLE[0] - 70, R_LBOX_HOLE[1] - 60, 140, 120),
    }
)
# Props: things drawn in a picture that only remark when tapped (rooms/props.def); each box
# lies on the thing as its picture draws it.
PROPS = {
    "e1": (450, 134, 176, 130),  # wall 1: the ship painting
    "ueki1": (342, 440, 50, 120),  # wall 1: the plant beside the window door
    "memo1": (544, 388, 142, 172),  # the desk: the note
    "pen1": (84, 548, 136, 46),  # the desk: the pen
    "ranpu1": (548, 120, 124, 230),  # the desk: the lamp
    "eL2": (34, 144, 102, 132),  # wall 2: the fish picture
    "eR2": (588, 144, 102, 132),  # wall 2: the sun picture
    "uekiL2": (34, 462, 92, 98),  # wall 2: the plants, below the turn buttons
    "uekiR2": (590, 462, 100, 98),
    "tanaS2": (
        W2_SHELF[0],
        W2_SHELF_CUPBOARD,
        W2_SHELF[2],
        W2_SHELF[1] + W2_SHELF[3] - W2_SHELF_CUPBOARD,
    ),
    "hon2": (512, 448, 164, 156),  # the shelf close up: the books
    "uekiT2": (66, 462, 110, 140),  # the shelf close up: the plant
    "botan2": (120, 320, 262, 308),  # the phone's twelve keys
    "tokeiY3": (W3_CLOCK[0] - 60, W3_CLOCK[1] - 60, 120, 110),  # the clock, in the evening
    "bin3": (230, 460, 236, 206),  # the fridge's lower compartment: the drinks
    "ueki4": (336, 450, 36, 110),  # wall 4: the plant between the door and the mirror
    "kousui4": MIGI_PERFUME,  # the perfume under the mirror
    "taoru5": (56, 440, 158, 126),  # the bathroom: the towel on its rail
    "taoruT5": (54, 124, 252, 132),  # the bathroom shelf: the folded towels
    "bin5": (320, 140, 360, 480),  # the bathroom shelf: the jars
    "uekiL6": (64, 578, 92, 126),  # the far side: the plants either side of the gate
    "uekiR6": (594, 578, 92, 126),
    "kanbanS6": (492, 214, 56, 92),  # the fence: the pool's sign, clear of the opened ladder
    "kanbanH6": (548, 456, 104, 112),  # the ladder: the pool's sign and the plant
    "uekiH6": (606, 570, 108, 150),
    "toriK6": (210, 140, 360, 270),  # the bird, close up
}
HOTSPOTS.update(PROPS)

for _k in range(5):
    HOTSPOTS[f"T5bo{_k + 1}"] = (METER_X[_k] - 10, METER_BTN[0], 100, METER_BTN[1])
for _r, _row in enumerate("US"):
    for _i in range(3):
        HOTSPOTS[f"S6bo{_row}{_i + 1}"] = (
            FENCE_X[_i],
            FENCE_ROWS[_r] + FENCE_WIN[1] + 10,
            FENCE_WIN[0],
            FENCE_BTN,
        )
for _p, _pair in enumerate("ABC"):
    for _j in range(2):
        HOTSPOTS[f"HP6{_pair}{_j + 1}"] = (
            PAIR_X[_p] + _j * PAIR_DX,
            PAIR_BTN[0],
            PAIR_WIN[1],
            PAIR_BTN[1],
        )
for _k in range(6):
    HOTSPOTS[f"SB6bo{_k + 1}"] = (
        LID_X[_k // 2] + (_k % 2) * PAIR_DX,
        LID_BTN[0],
        LID_WIN[1],
        LID_BTN[1],
    )

# Lock cells and labels drawn by the scene over the lock pictures.
LABELS = {}
for _k in range(8):
    LABELS[f"P2la{_k + 1}"] = HOTSPOTS[f"P2bo{_k + 1}"]
for _k in range(4):
    LABELS[f"P4la{_k + 1}"] = (PASS4_X[_k], PASS4_WIN[1], PASS4_WIN[2], PASS4_WIN[3])
for _r, _row in enumerate("US"):
    for _i in range(3):
        LABELS[f"S6la{_row}{_i + 1}"] = (FENCE_X[_i], FENCE_ROWS[_r], FENCE_WIN[0], FENCE_WIN[1])
for _p, _pair in enumerate("ABC"):
    for _j in range(2):
        LABELS[f"HP6la{_pair}{_j + 1}"] = (
            PAIR_X[_p] + _j * PAIR_DX,
            PAIR_WIN[0],
            PAIR_WIN[1],
            PAIR_WIN[2],
        )
for _k in range(6):
    LABELS[f"SB6la{_k + 1}"] = (
        LID_X[_k // 2] + (_k % 2) * PAIR_DX,
        LID_WIN[0],
        LID_WIN[1],
        LID_WIN[2],
    )


def meter_mark(k, v):
    """The mark of meter k at value v (both 1-5): a bar across the meter."""
    return (METER_X[k - 1] - 6, METER_TOP + (5 - v) * METER_STEP - 10, 40, 20)


for _k in range(1, 6):
    for _v in range(1, 6):
        LABELS[f"m{_k}m{_v}"] = meter_mark(_k, _v)
