#include "game/GameCanvas.h"

using namespace qcl::lang;

// The constant texts and symbol tables; the static initializer builds them.
DStringPtr GameCanvas::NEWLINE;
DStringPtr GameCanvas::CR;
DStringPtr GameCanvas::TAB;
DStringPtr GameCanvas::PARAGRAPH;
DStringArrayPtr GameCanvas::FILL_STYLES;
DStringArrayPtr GameCanvas::LAYOUT_KINDS;
DStringArrayPtr GameCanvas::ALIGN_SYMBOLS;
